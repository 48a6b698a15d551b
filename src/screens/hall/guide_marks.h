// The tutorial's pointer marks on the main hall: the start button, the shop, the other buttons
// and the skill-tree button. The hall in its plain form has none, so they are made here, hidden,
// and handed to the tutorial controller.
#pragma once

namespace GuideMarks {

// Makes the four marks under the shown main hall (once) and hands them to
// ManagerPlayGuide.SetGuideInfo; nothing while the hall is not loaded.
void Attach();

}  // namespace GuideMarks

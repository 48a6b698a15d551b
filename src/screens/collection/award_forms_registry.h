// Makes the award forms' template components known to the game (each registers itself once its
// code is linked; this brings the code in) and registers the banner's animation event.
#pragma once

void RegisterAwardForms();

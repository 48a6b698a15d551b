// A template of one node of another template (an item list's hidden item), so that copies of
// that part of a form can be made after the form was built.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/templates.h"

// The node at `path` below the root of `source` ("" is the root), as a template whose root
// starts inactive. References inside the node become relative to it; references to objects
// outside it are dropped (logged). Null (logged) when no node has that path.
std::shared_ptr<const engine::ObjectTemplate> SubTemplate(const engine::ObjectTemplate& source, std::string_view path);

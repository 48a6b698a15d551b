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

// The same, made once and kept while `source` lives: every copy of a list's item comes from one
// template, however many lists or forms of `source` ask.
std::shared_ptr<const engine::ObjectTemplate> ItemTemplate(const std::shared_ptr<const engine::ObjectTemplate>& source,
                                                           std::string_view path);
// Makes ItemTemplate(source, path) ahead when that logs nothing; otherwise leaves it to the
// first ask, which logs why.
void PrepareItemTemplate(const std::shared_ptr<const engine::ObjectTemplate>& source, std::string_view path);
// The template ItemTemplate(source, path) made or prepared, or null when none is kept.
std::shared_ptr<const engine::ObjectTemplate> PreparedItemTemplate(
    const std::shared_ptr<const engine::ObjectTemplate>& source, std::string_view path);

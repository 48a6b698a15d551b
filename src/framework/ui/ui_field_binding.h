// Binding of a form's or panel's widget fields to the children of its object template.
//
// Each form and panel lists its fields once, as (field, child path, widget kind):
//
//   void BindFields(UIFieldBinder& b) override {
//     QO_BIND(b, m_TitleText, "Top/Title");        // engine::Text*: the Text on "Top/Title"
//     QO_BIND(b, m_CloseButton, "Top/Close");      // engine::Button*
//     QO_BIND(b, m_ListTransform, "List");         // engine::Transform*
//   }
//
// The kind is the field's type: a component type, engine::Transform or engine::GameObject. A
// path is relative to the binding component's own object ("" is that object) and includes
// inactive children. The binding runs right after the template is instantiated; a path that
// finds no child, or a child without that component, is a load-time error naming the form and
// the path, and the form is not shown.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/type_name.h"

class UIFieldBinder {
 public:
  struct Row {
    std::string field;
    std::string path;  // relative to the binding component's object
    std::string kind;
    bool bound = false;
    engine::GameObject* target = nullptr;  // the object found (null when none)
  };

  // `owner` is the binding component's object; `form` and `prefix` name it in errors (the
  // form's template name and the owner's path inside the form).
  UIFieldBinder(engine::GameObject* owner, std::string form, std::string prefix, std::string component);

  template <typename T>
  void Bind(std::string_view field, T*& slot, std::string_view path) {
    slot = nullptr;
    engine::GameObject* target = Resolve(field, path, KindName<T>());
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      slot = target;
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
      slot = target->transform();
    } else {
      static_assert(std::is_base_of_v<engine::Component, T>, "fields bind components, transforms or objects");
      slot = target->GetComponent<T>();
    }
    Finish(field, path, slot != nullptr);
  }
  template <typename T>
  void Bind(std::string_view field, engine::Ref<T>& slot, std::string_view path) {
    T* raw = nullptr;
    Bind(field, raw, path);
    slot.Reset(raw);
  }

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<Row>& rows() const { return rows_; }
  std::vector<Row> TakeRows() { return std::move(rows_); }

  template <typename T>
  static std::string KindName() {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return "GameObject";
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
      return "Transform";
    } else if constexpr (requires { T::kComponentTypeName; }) {
      return T::kComponentTypeName;
    } else {
      return TypeShortName<T>();
    }
  }

 private:
  engine::GameObject* Resolve(std::string_view field, std::string_view path, std::string kind);
  void Finish(std::string_view field, std::string_view path, bool found);

  engine::GameObject* owner_;
  std::string form_;
  std::string prefix_;
  std::string component_;
  std::vector<Row> rows_;
  std::vector<std::string> errors_;
};

#define QO_BIND(binder, field, path) (binder).Bind(#field, field, path)

// Implemented by forms, panels and lists.
class UIBindable {
 public:
  virtual ~UIBindable() = default;
  virtual void BindFields(UIFieldBinder& binder) {}
};

struct UIBinding {
  struct Result {
    bool ok = true;
    std::vector<std::string> errors;
    std::vector<UIFieldBinder::Row> rows;  // every binding of the tree, in order
  };
  // Binds every form, panel and list under `root` (inactive ones included); each error is
  // logged. `form` names the template in the errors.
  static Result BindTree(engine::GameObject* root, std::string_view form);
};

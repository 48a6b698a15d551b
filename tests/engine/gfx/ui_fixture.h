// A headless engine with a portrait root canvas whose units are the screen's pixels, and
// helpers that build widgets on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "engine/gfx/world.h"
#include "support/screen_driver.h"

class UiTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  ScreenDriver screen{eng};
  engine::GameObject* root = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    root = MakeCanvas("UIRoot");
  }

  static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name);
    engine::RectTransform::Of(go);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::CanvasScaler>();
    return go;
  }

  // A centred rectangle at `pos` (from the parent's centre) of `size`.
  static engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                 engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }

  static engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size) {
    return Box(parent, name, pos, size)->AddComponent<engine::Image>();
  }

  // A button with an image that counts its clicks in `*clicks`.
  static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                    engine::Vector2 size, int* clicks) {
    auto* img = MakeImage(parent, name, pos, size);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen point of a canvas point given from the screen centre.
  static engine::Vector2 At(engine::Vector2 fromCentre) { return {540 + fromCentre.x, 960 + fromCentre.y}; }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <variant>
#include <vector>

#include "page_drawing.h"
#include "page_items.h"

namespace vorlane::sheets {

// Every page that a layout hands its sink, kept in order: PagesOf(LayOutAnswerKey, set).
template <typename LayOut, typename... Arguments>
std::vector<Page> PagesOf(LayOut layOut, const Arguments &...arguments) {
  std::vector<Page> pages;
  layOut(arguments..., [&pages](const Page &page) { pages.push_back(page); });
  return pages;
}

// The items of one kind on a page, in drawing order.
template <typename Item>
std::vector<Item> ItemsOf(const Page &page) {
  std::vector<Item> items;
  for (const PageItem &item : page.items)
    if (const auto *it = std::get_if<Item>(&item)) items.push_back(*it);
  return items;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorlane::sheets {

namespace {

// Writes a page as JSON by appending to a single string, which PageJson and its JsonWriter share.
// Each value is written with a comma after it, and End turns an item's last comma into the closing
// bracket. PageJson relies on the same comma between the width, the height and the items.
class JsonWriter {
 public:
  explicit JsonWriter(std::string &out) : out_(out) {}

  // To a ten-thousandth, far finer than any printer, in digits that no locale changes.
  JsonWriter &Number(double value) {
    const long long tenThousandths = std::llround(value * 10000);
    const unsigned long long size = static_cast<unsigned long long>(std::llabs(tenThousandths));
    if (tenThousandths < 0) out_.push_back('-');
    out_.append(std::to_string(size / 10000));
    if (const unsigned long long fraction = size % 10000) {
      // Adding 10000 keeps the fraction's leading zeros: 1.05 becomes 10500, whose fraction 500
      // gives "10500", then "0500", then "05". The fraction is not 0 here, so a digit is always
      // left.
      std::string digits = std::to_string(10000 + fraction).substr(1);
      digits.erase(digits.find_last_not_of('0') + 1);
      out_.append(".").append(digits);
    }
    out_.push_back(',');
    return *this;
  }
  JsonWriter &Text(const std::string &text) {
    out_.append(JsonString(text)).push_back(',');
    return *this;
  }
  // Starts an item: its kind, then the numbers that follow.
  JsonWriter &Item(char kind) {
    out_.append("[\"").append(1, kind).append("\",");
    return *this;
  }
  // Needs at least one value written since Item, whose comma it overwrites.
  void End() { out_.back() = ']'; }

 private:
  std::string &out_;
};

void Write(JsonWriter &json, const LineItem &line) {
  json.Item('L').Number(line.x1).Number(line.y1).Number(line.x2).Number(line.y2);
  json.Number(line.widthMm).Number(line.grey).End();
}

void Write(JsonWriter &json, const RectangleItem &rectangle) {
  json.Item('R').Number(rectangle.x).Number(rectangle.y).Number(rectangle.width);
  json.Number(rectangle.height).Number(rectangle.grey).End();
}

void Write(JsonWriter &json, const FrameItem &frame) {
  json.Item('F').Number(frame.x).Number(frame.y).Number(frame.width).Number(frame.height);
  json.Number(frame.lineMm).End();
}

void Write(JsonWriter &json, const DotItem &dot) {
  json.Item('D').Number(dot.x).Number(dot.y).Number(dot.radiusMm).End();
}

void Write(JsonWriter &json, const TextItem &text) {
  json.Item('T').Number(text.x).Number(text.y).Number(text.points).Number(text.bold);
  json.Text(text.text);
  if (text.face != 0) json.Number(text.face);
  json.End();
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      // A quote or backslash gets a backslash before it.
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out.append(escaped);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::string PageJson(const Page &page) {
  std::string out = "{\"w\":";
  JsonWriter json(out);
  json.Number(page.widthMm);
  out.append("\"h\":");
  json.Number(page.heightMm);
  out.append("\"items\":[");
  for (const PageItem &item : page.items) {
    std::visit([&json](const auto &it) { Write(json, it); }, item);
    out.push_back(',');
  }
  // A page with no items ends in '[' here and loses nothing.
  if (out.back() == ',') out.pop_back();
  out.append("]}");
  return out;
}

}  // namespace vorlane::sheets

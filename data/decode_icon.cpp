// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the window icon's PNG at build time into a table of its pixels, exactly as Qt's
// own reader gives them, so that the program shows the same icon without reading an
// image (and loading Qt's image plugins) at start. Usage: decode_icon PNG OUTPUT.cpp
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: decode_icon PNG OUTPUT.cpp\n");
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull() || image.format() != QImage::Format_ARGB32 ||
      image.width() != image.height()) {
    std::fprintf(stderr, "decode_icon: %s is not a square picture with an alpha channel\n",
                 argv[1]);
    return 1;
  }
  std::FILE *out = std::fopen(argv[2], "w");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out,
               "// SPDX-License-Identifier: GPL-3.0-or-later\n"
               "// Made by decode_icon from the window icon's PNG.\n"
               "#include \"window_icon_pixels.h\"\n\n"
               "const int kWindowIconSide = %d;\n"
               "const std::uint32_t kWindowIconPixels[] = {",
               image.width());
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ", row[x]);
  }
  std::fprintf(out, "\n};\n");
  if (std::ferror(out) || std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}

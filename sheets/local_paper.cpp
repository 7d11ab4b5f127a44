// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_paper.h"

#include <QLocale>
#include <clocale>
#include <cstdint>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace vorlane::sheets {

Paper LocalPaper() {
#if defined(__GLIBC__)
  // The C library's paper category knows each country's paper, Canada and Mexico too.
  if (std::setlocale(LC_PAPER, "")) {
    // The width in millimetres comes back in the pointer's low word, not pointed to.
    const auto width =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    return width == 216 ? Paper::Letter : Paper::A4;
  }
#endif
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter
                                                                            : Paper::A4;
}

}  // namespace vorlane::sheets

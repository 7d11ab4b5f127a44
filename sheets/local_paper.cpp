#include "local_paper.h"

#include <QLocale>
#include <clocale>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace vorlane::sheets {

Paper LocalPaper() {
#if defined(__GLIBC__)
  // The C library's paper category knows each country's paper, Canada and Mexico too.
  if (std::setlocale(LC_PAPER, "")) {
    const auto width = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
    return width == 216 ? Paper::Letter : Paper::A4;
  }
#endif
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter
                                                                            : Paper::A4;
}

}  // namespace vorlane::sheets

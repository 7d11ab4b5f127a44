// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_marks.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QPdfWriter>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "answers_file.h"
#include "document_titles.h"
#include "markbook.h"
#include "pending_file.h"
#include "report_pages.h"

namespace vorlane::sheets {

namespace {

using catalogue::Say;

using Opened = std::variant<std::unique_ptr<PendingFile>, Message>;

std::string ReportPdf(const ClassSet &set, const ClassMarks &marks, std::string_view separator) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The block destroys the writer before the buffer is read below, so nothing can still be
    // writing to it when its bytes are copied out.
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(ReportTitleText(set.options)));
    writer.setCreator(QStringLiteral("vorlane-sheets"));
    PaintClassReport(writer, set, marks, separator);
  }
  return buffer.data().toStdString();
}

}  // namespace

std::optional<Message> SaveAnswersTemplate(const SetOptions &options, const std::string &sheetsPath,
                                           bool &kept) {
  const std::string path = AnswersPathFor(sheetsPath);
  // Set first, so that `kept` has a definite value on every return, failures included.
  kept = false;
  struct stat status;
  if (stat(path.c_str(), &status) == 0) {
    std::string earlier;
    // A file that is there but cannot be read, or a folder of that name, is kept as if it held
    // answers, since what it holds is unknown. The read's message is dropped: the caller sees
    // success with `kept` true. HasTypedAnswers must stay second, as it needs the bytes of a read
    // that worked.
    if (ReadWholeFile(path, earlier) || HasTypedAnswers(earlier)) {
      kept = true;
      return std::nullopt;
    }
  }
  return SaveWholeFile(path, AnswersTemplate(options));
}

std::optional<Message> ReadWholeFile(const std::string &path, std::string &bytes) {
  struct stat status;
  // On Linux a stream can open a folder and fail only when it reads, so a folder is told apart
  // beforehand.
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    return Say("'%1' is a folder", path);
  std::ifstream file(path, std::ios::binary);
  // TRANSLATORS: a file, and the system's reason it cannot be read.
  if (!file) return Say("cannot read '%1' (%2)", path, std::strerror(errno));
  std::ostringstream content;
  // An empty file sets the fail bit on `content`, not on `file`, so it reads as an empty string
  // and is no error.
  content << file.rdbuf();
  if (file.bad()) return Say("could not read '%1'", path);
  bytes = std::move(content).str();
  return std::nullopt;
}

std::optional<Message> SaveWholeFile(const std::string &path, std::string_view bytes,
                                     std::optional<mode_t> mode) {
  Opened opened = PendingFile::Open(path, mode);
  if (auto *failure = std::get_if<Message>(&opened)) return *failure;
  // `opened` owns the file, so this reference holds until the function returns, after PutInPlace.
  PendingFile &file = *std::get<0>(opened);
  file.Write(bytes.data(), bytes.size());
  if (auto failure = file.Finish()) return failure;
  return PutInPlace({&file});
}

std::optional<Message> SaveClassReport(const ClassSet &set, const ClassMarks &marks, char delimiter,
                                       std::string_view separator, const ReportFiles &files) {
  // All three files are opened before the report is painted, so a path that cannot be opened ends
  // the save before that work is done.
  Opened pdf = PendingFile::Open(files.pdf);
  if (auto *failure = std::get_if<Message>(&pdf)) return *failure;
  Opened csv = PendingFile::Open(files.csv);
  if (auto *failure = std::get_if<Message>(&csv)) return *failure;
  Opened markbook = PendingFile::Open(files.markbook);
  if (auto *failure = std::get_if<Message>(&markbook)) return *failure;
  PendingFile &pdfFile = *std::get<0>(pdf);
  PendingFile &csvFile = *std::get<0>(csv);
  PendingFile &markbookFile = *std::get<0>(markbook);

  const std::string pdfBytes = ReportPdf(set, marks, separator);
  pdfFile.Write(pdfBytes.data(), pdfBytes.size());
  if (auto failure = pdfFile.Finish()) return failure;
  const std::string csvText = ReportCsv(marks, delimiter);
  csvFile.Write(csvText.data(), csvText.size());
  if (auto failure = csvFile.Finish()) return failure;
  const std::string markbookText = MarkbookCsv(marks, delimiter);
  markbookFile.Write(markbookText.data(), markbookText.size());
  if (auto failure = markbookFile.Finish()) return failure;
  // One call takes all three, and is reached only when each has finished: a failure in the
  // markbook, the last to be written, still leaves the PDF and CSV out of place.
  return PutInPlace({&markbookFile, &csvFile, &pdfFile});
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
// Where marking a class of 500 × 10 spends its time, in one process: making the set's
// exercises again from its options, reading and checking the answers file, judging every answer,
// writing the report's CSV, and drawing its PDF.
#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "answers_file.h"
#include "marking.h"
#include "report_pages.h"

using namespace vorlane::sheets;

namespace {

// The fixed seed repeats the same draws in each run of the program, so the later steps are timed
// on the same answers.
std::string FilledAnswers(const ClassSet &set) {
  std::mt19937 generator(5);
  AnswersFile answers;
  for (const Sheet &sheet : set.sheets) {
    AnswerRow row{0, sheet.number, "Pupil " + std::to_string(sheet.number), {}, {}};
    for (const SheetExercise &exercise : sheet.exercises) {
      const int pick = std::uniform_int_distribution<int>(0, 99)(generator);
      const int x = static_cast<int>(exercise.CrossPoint.X);
      const int y = static_cast<int>(exercise.CrossPoint.Y);
      // One draw from 0 to 99 settles both coordinates: below 5 both are blank, 5 to 59 gives the
      // crossing itself, 60 to 74 mirrors x as 20 - x, and from 75 x is one too high, with y also
      // 3 too low from 80. For a crossing at (12, 8), a draw of 85 answers (13, 5).
      row.x.push_back(pick < 5 ? "" : std::to_string(pick < 60 ? x : pick < 75 ? 20 - x : x + 1));
      row.y.push_back(pick < 5 ? "" : std::to_string(pick < 80 ? y : y - 3));
    }
    answers.rows.push_back(std::move(row));
  }
  return AnswersText(answers, set.options);
}

// Takes the middle of the sorted times, so one slow run does not shift the figure; of an even
// count it is the upper middle, index 2 of 4. `runs` must be at least 1, which main sees to.
template <typename Step>
double MedianMs(int runs, Step step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  SetOptions options;
  options.pupils = kMaxPupils;
  options.exercises = kMaxExercises;
  options.seed = 1;
  ClassSet set;
  const double make = MedianMs(runs, [&] { set = MakeClassSet(options); });
  const std::string file = FilledAnswers(set);

  AnswersFile answers;
  ClassMarks marks;
  std::size_t csvBytes = 0;
  qsizetype pdfBytes = 0;
  // std::get throws if the result holds anything but an AnswersFile, so a refused file ends the
  // program instead of being timed.
  const double read =
      MedianMs(runs, [&] { answers = std::get<AnswersFile>(ReadAnswers(file, options)); });
  const double judge = MedianMs(runs, [&] { marks = MarkClass(set, answers, "."); });
  const double csv = MedianMs(runs, [&] { csvBytes = ReportCsv(marks, ',').size(); });
  const double pdf = MedianMs(runs, [&] {
    // Declared before the writer, so that it outlives the writer pointing to it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    PaintClassReport(writer, set, marks, ".");
    pdfBytes = buffer.size();
  });
  // A sum of medians, so the shares add up to 100 %; it is not the median of whole runs.
  const double total = make + read + judge + csv + pdf;
  std::printf("500 x 10 in one process, median of %d (ms):\n", runs);
  std::printf("  make the set's exercises again   %8.2f  (%4.1f%%)\n", make, 100 * make / total);
  std::printf("  read and check the answers file  %8.2f  (%4.1f%%)\n", read, 100 * read / total);
  std::printf("  judge 5000 answers and slips     %8.2f  (%4.1f%%)\n", judge, 100 * judge / total);
  std::printf("  report CSV (%zu KiB)             %8.2f  (%4.1f%%)\n", csvBytes / 1024, csv,
              100 * csv / total);
  std::printf("  report PDF (%lld KiB)            %8.2f  (%4.1f%%)\n",
              static_cast<long long>(pdfBytes / 1024), pdf, 100 * pdf / total);
  return 0;
}

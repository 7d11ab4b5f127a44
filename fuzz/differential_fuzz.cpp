// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the core's number reading and display with the reference on generated texts and
// values, and its extended arithmetic with MPFR's, on every core of the machine.
// Usage: differential_fuzz [CASES] [SEED] [THREADS]
//        differential_fuzz --record FILE [CASES] [SEED]   (also writes each case to FILE)
// Prints the rate and every mismatch with its input; exits 1 if there was any.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fuzz_case.h"
#include "number_text.h"
#include "real.h"
#include "reference_arithmetic.h"
#include "reference_number.h"
#include "text_generator.h"

namespace {

using vorlane::Real;
using vorlane::fuzz::FuzzCase;
namespace reference = vorlane::reference;

// Generates cases from a seed, each carrying the reference's answers, and checks the core against
// them on several threads. main divides the cases among the workers; each runs Run with a
// generator of its own, and Report counts and prints the mismatches. The counters are atomic
// because the workers share them, and the mutex keeps their mismatch lines apart. The totals are
// read after all workers have been joined.
std::mutex printing;
std::atomic<long> mismatches{0};
std::atomic<long> numbers{0};
std::atomic<long> notNumbers{0};
constexpr long kMismatchesShown = 50;

void Report(const std::string &what) {
  // fetch_add returns the count before this mismatch, so the first 50 are printed and later ones
  // are still counted.
  if (mismatches.fetch_add(1) >= kMismatchesShown) return;
  const std::lock_guard lock(printing);
  std::printf("MISMATCH %s\n", what.c_str());
}

void AddDisplays(const reference::StoredValue &value, FuzzCase &c) {
  // Check finds these texts by position, so they must be added in the order 0, 1, 2 decimals.
  for (int decimals = 0; decimals <= 2; ++decimals)
    c.expected.push_back(
        reference::FixedText(value, decimals, vorlane::fuzz::kSeparators[c.separator]));
}

FuzzCase Reading(const std::string &text, int separator) {
  FuzzCase c;
  c.separator = separator;
  c.text = text;
  const auto expected = reference::ReadNumber(text, vorlane::fuzz::kSeparators[separator]);
  ++(expected ? numbers : notNumbers);
  if (!expected) {
    c.expected.push_back("not a number");
    return c;
  }
  // The reference keeps the minus of a typed "-0", and Hex would write it; a reading case expects
  // a plain "0" for either sign.
  c.expected.push_back(expected->significand == 0 ? "0" : expected->Hex());
  AddDisplays(*expected, c);
  return c;
}

FuzzCase Display(const Real &value, int separator) {
  FuzzCase c;
  c.kind = FuzzCase::Kind::kDisplay;
  c.separator = separator;
  c.a = vorlane::Extended(value).Decompose();
  AddDisplays(reference::StoredValue::FromParts(c.a.negative, c.a.significand, c.a.exponent), c);
  return c;
}

void Run(long cases, std::uint64_t seed, std::ofstream *record) {
  vorlane::fuzz::TextGenerator generator(seed);
  for (long i = 0; i < cases; ++i) {
    const int separator = static_cast<int>(i % 3);
    FuzzCase c;
    // Half of the cases are readings, a quarter displays and a quarter arithmetic. The separator
    // goes round in threes and the kind in fours, so 12 cases in a row pair every separator with
    // every remainder.
    if (i % 4 == 0 || i % 4 == 2) {
      c = Reading(generator.Next(vorlane::fuzz::kSeparators[separator]), separator);
    } else if (i % 4 == 1) {
      const auto stored = Real::TryFrom(generator.NextStoredValue());
      // A value that Real cannot hold is passed over and not replaced, so the number of checks can
      // be below the number of cases reported.
      if (!stored) continue;
      c = Display(*stored, separator);
    } else {
      c = reference::DrawArithmetic(generator);
    }
    if (const auto wrong = vorlane::fuzz::Check(c)) Report(*wrong);
    if (record) *record << vorlane::fuzz::ToLine(c) << '\n';
  }
  // The caches belong to the calling thread, so each worker has to free its own, after its last
  // case.
  reference::FreeThreadCaches();
}

long Argument(int argc, char *argv[], int index, long fallback) {
  if (argc <= index) return fallback;
  long value = 0;
  const std::string_view text = argv[index];
  std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves value at 0 when the text is no number or does not fit a long, so these fall
  // back just as zero and negative numbers do.
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char *argv[]) {
  std::ofstream record;
  if (argc > 2 && std::string_view(argv[1]) == "--record") {
    record.open(argv[2]);
    if (!record) {
      std::fprintf(stderr, "differential fuzz: cannot write %s\n", argv[2]);
      return 2;
    }
    // Moves past the option and its file name, so that CASES and SEED stand at positions 1 and 2
    // in both forms of the command.
    argv += 2;
    argc -= 2;
  }
  const long cases = Argument(argc, argv, 1, 1000000);
  const auto seed = static_cast<std::uint64_t>(Argument(argc, argv, 2, 1));
  // A record is written in one thread, so that it comes out the same on every run.
  const long threads =
      record.is_open()
          ? 1
          : Argument(argc, argv, 3,
                     std::max(1L, static_cast<long>(std::thread::hardware_concurrency())));

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (long t = 0; t < threads; ++t) {
    // The remainder goes to the first threads, one case each: 10 cases on 4 threads are shared as
    // 3, 3, 2, 2.
    const long share = cases / threads + (t < cases % threads ? 1 : 0);
    // The factor keeps the generator seeds of neighbouring runs apart: seed 1 starts at 1000003
    // and seed 2 at 2000006, with the thread number added.
    workers.emplace_back(Run, share, seed * 1000003 + static_cast<std::uint64_t>(t),
                         record.is_open() ? &record : nullptr);
  }
  for (auto &worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("differential fuzz: %ld cases on %ld threads in %.2f s, %.0f cases per second\n",
              cases, threads, seconds, cases / seconds);
  std::printf("texts read: %ld numbers, %ld not numbers\n", numbers.load(), notNumbers.load());
  if (mismatches > kMismatchesShown)
    std::printf("(the first %ld mismatches shown)\n", kMismatchesShown);
  std::printf("differential fuzz: %ld mismatches\n", mismatches.load());
  // Buffered output may fail only when it is written out, so the flush comes before the result is
  // decided. A failed record gives 2 even if there were mismatches.
  if (record.is_open() && !record.flush()) {
    std::fprintf(stderr, "differential fuzz: the record could not be written\n");
    return 2;
  }
  return mismatches == 0 ? 0 : 1;
}

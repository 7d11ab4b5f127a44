// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the core's number reading and display with the reference on generated texts and
// values, and its extended arithmetic with MPFR's, on every core of the machine. Usage: differential_fuzz [CASES] [SEED] [THREADS]
// Prints the rate and every mismatch with its input; exits 1 if there was any.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "number_text.h"
#include "real.h"
#include "reference_arithmetic.h"
#include "reference_number.h"
#include "text_generator.h"

namespace {

using vorlane::Real;
namespace reference = vorlane::reference;

std::mutex printing;
std::atomic<long> mismatches{0};
std::atomic<long> numbers{0};
std::atomic<long> notNumbers{0};
constexpr long kMismatchesShown = 50;

std::string Escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

reference::StoredValue AsStored(const vorlane::Extended &value) {
  const vorlane::Extended::Parts parts = value.Decompose();
  return reference::StoredValue::FromParts(parts.negative, parts.significand, parts.exponent);
}

// A zero's sign is never seen, so it is not compared.
std::string Shown(const std::optional<reference::StoredValue> &value) {
  if (!value) return "not a number";
  return value->significand == 0 ? "0" : value->Hex();
}

void Report(const std::string &what) {
  if (mismatches.fetch_add(1) >= kMismatchesShown) return;
  const std::lock_guard lock(printing);
  std::printf("MISMATCH %s\n", what.c_str());
}

void CompareDisplay(Real value, std::string_view separator, const std::string &input) {
  const auto stored = AsStored(value);
  for (int decimals = 0; decimals <= 2; ++decimals) {
    const std::string core = vorlane::FixedText(value, decimals, separator);
    const std::string expected = reference::FixedText(stored, decimals, separator);
    if (core != expected)
      Report(input + " with " + std::to_string(decimals) + " decimals: core " + Escaped(core) +
             ", reference " + Escaped(expected));
  }
}

void CompareReading(const std::string &text, std::string_view separator) {
  const std::optional<Real> core = vorlane::ReadNumber(text, separator);
  const std::optional<reference::StoredValue> expected = reference::ReadNumber(text, separator);
  const std::optional<reference::StoredValue> coreValue =
      core ? std::optional(AsStored(*core)) : std::nullopt;
  ++(expected ? numbers : notNumbers);
  const std::string input = "reading " + Escaped(text) + " (separator " + Escaped(separator) + ")";
  if (Shown(coreValue) != Shown(expected)) {
    Report(input + ": core " + Shown(coreValue) + ", reference " + Shown(expected));
    return;
  }
  if (core) CompareDisplay(*core, separator, input);
}

void Run(long cases, std::uint64_t seed) {
  vorlane::fuzz::TextGenerator generator(seed);
  reference::ExtendedArithmetic arithmetic;
  for (long i = 0; i < cases; ++i) {
    const std::string_view separator = vorlane::fuzz::kSeparators[i % 3];
    if (i % 4 == 0 || i % 4 == 2) {
      CompareReading(generator.Next(separator), separator);
    } else if (i % 4 == 1) {
      if (const auto stored = Real::TryFrom(generator.NextStoredValue()))
        CompareDisplay(*stored, separator, "showing " + AsStored(*stored).Hex());
    } else if (const std::string wrong = arithmetic.Compare(generator); !wrong.empty()) {
      Report(wrong);
    }
  }
}

long Argument(int argc, char *argv[], int index, long fallback) {
  if (argc <= index) return fallback;
  long value = 0;
  const std::string_view text = argv[index];
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char *argv[]) {
  const long cases = Argument(argc, argv, 1, 1000000);
  const auto seed = static_cast<std::uint64_t>(Argument(argc, argv, 2, 1));
  const long threads =
      Argument(argc, argv, 3, std::max(1L, static_cast<long>(std::thread::hardware_concurrency())));

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (long t = 0; t < threads; ++t) {
    const long share = cases / threads + (t < cases % threads ? 1 : 0);
    workers.emplace_back(Run, share, seed * 1000003 + static_cast<std::uint64_t>(t));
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
  return mismatches == 0 ? 0 : 1;
}

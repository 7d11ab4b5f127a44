// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display in $DISPLAY and reports, as one line
// "<ms to window mapped> <ms to first frame with text> <peak resident KiB>",
// when its window first showed text as a person would notice it: the window's pixels,
// read back from the X server, hold three or more colours (a background, text and its
// anti-aliasing). Usage: text_timer PROGRAM [ARGS...]
// With TEXT_TIMER_FRAMES=PREFIX it also writes that first frame with text, and the frame
// once start-up has settled, to PREFIX-first.ppm and PREFIX-settled.ppm.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xXXRRGGBB, row by row
};

// The window's pixels as the X server holds them.
Frame Grab(xcb_connection_t *connection, xcb_window_t window) {
  const auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  if (!geometry) return {};
  const auto image = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
      xcb_get_image_reply(connection,
                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        geometry->width, geometry->height, ~0u),
                          nullptr),
      &std::free);
  if (!image) return {};
  const auto *pixels = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(image.get()));
  const int count = xcb_get_image_data_length(image.get()) / 4;
  if (count != geometry->width * geometry->height) return {};
  return {geometry->width, geometry->height, std::vector<std::uint32_t>(pixels, pixels + count)};
}

// How many colours the frame shows, counting up to `enough`.
int Colours(const Frame &frame, int enough) {
  std::unordered_set<std::uint32_t> seen;
  for (std::size_t i = 0; i < frame.pixels.size() && static_cast<int>(seen.size()) < enough; ++i)
    seen.insert(frame.pixels[i] & 0xFFFFFF);
  return static_cast<int>(seen.size());
}

bool WritePpm(const Frame &frame, const std::string &path) {
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
  for (const std::uint32_t pixel : frame.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                  static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: text_timer PROGRAM [ARGS...]\n");
    return 2;
  }
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "text_timer: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1, text = -1;
  xcb_window_t window = 0;
  int status = 0;
  // Polled, so that a program that ends (or never maps a window) does not hang the timer.
  while (window == 0 && MillisecondsSince(start) < 10000 && waitpid(child, &status, WNOHANG) == 0) {
    xcb_generic_event_t *event = xcb_poll_for_event(connection);
    if (!event) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
    if (map->override_redirect) continue;
    mapped = MillisecondsSince(start);
    window = map->window;
  }
  const char *frames = std::getenv("TEXT_TIMER_FRAMES");
  bool written = true;
  while (window != 0 && MillisecondsSince(start) < 10000) {
    const Frame frame = Grab(connection, window);
    if (Colours(frame, 3) >= 3) {
      text = MillisecondsSince(start);
      if (frames) written = WritePpm(frame, std::string(frames) + "-first.ppm");
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Let start-up settle so the peak covers the first frames, then end the program.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (frames && text >= 0)
    written = WritePpm(Grab(connection, window), std::string(frames) + "-settled.ppm") && written;
  kill(child, SIGTERM);
  rusage usage{};
  wait4(child, &status, 0, &usage);
  xcb_disconnect(connection);
  if (text < 0 || !written) return 1;
  std::printf("%.2f %.2f %ld\n", mapped, text, usage.ru_maxrss);
  return 0;
}

// Stand-in for the command-line tools in the batch benchmark, of a fixed
// cost: it sleeps ZR_BENCH_TOOL_MS milliseconds (default 30), so that a
// machine of 2 cores and one of 16 measure the same thing when several run at
// once, then acts by the name it was started under:
//   rembg ...  dst     writes a 1x1 PNG to its last argument;
//   anything else      (exiftool) does nothing more.
// Exits 0, or 1 when the PNG cannot be written. Plain C library only, so that
// its start costs what a small native tool's start costs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00, 0x00,
    0x00, 0x25, 0xdb, 0x56, 0xca, 0x00, 0x00, 0x00, 0x03, 0x50, 0x4c, 0x54, 0x45, 0xff,
    0x00, 0x00, 0x19, 0xe2, 0x09, 0x37, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54,
    0x08, 0xd7, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0xe2, 0x21, 0xbc, 0x33,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

int main(int argc, char** argv) {
  const char* setting = std::getenv("ZR_BENCH_TOOL_MS");
  const double sleepMs = setting != nullptr ? std::atof(setting) : 30.0;
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(sleepMs / 1000);
  wait.tv_nsec = static_cast<long>((sleepMs - static_cast<double>(wait.tv_sec) * 1000) * 1e6);
  while (nanosleep(&wait, &wait) != 0) {
  }

  const char* slash = std::strrchr(argv[0], '/');
  const char* name = slash != nullptr ? slash + 1 : argv[0];
  if (std::strcmp(name, "rembg") != 0 || argc < 2) return 0;
  std::FILE* out = std::fopen(argv[argc - 1], "wb");
  if (out == nullptr) return 1;
  const bool written = std::fwrite(kPng, 1, sizeof kPng, out) == sizeof kPng;
  return std::fclose(out) == 0 && written ? 0 : 1;
}

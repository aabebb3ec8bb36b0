// Inflating a gzip log: zlib's streaming inflate against ISA-L's, which the log reader uses.
// Both read the same file through a 256 KiB input buffer and inflate into 400 KiB chunks.
#include "app/shared/QXGzipInflater.h"
#include "engine/QXLogReader.h"
#include "platform/NativeFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

/// About 60 MB of varied combined-log lines, compressed at level 6 (as gzip does) into a
/// temporary file; the same every time.
struct GzipLog {
  QString path;
  // The uncompressed length, against which each inflate's output total is checked.
  size_t plainBytes = 0;

  GzipLog() {
    std::string text;
    uint64_t state = 20261212;
    auto next = [&state](uint32_t bound) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return uint32_t((state >> 33) % bound);
    };
    char line[512];
    // Stops at the first line that reaches 60 MiB, so the text may overshoot slightly.
    while (text.size() < 60u * 1024 * 1024) {
      const int n = std::snprintf(
          line, sizeof line,
          "%u.%u.%u.%u - - [%02u/Sep/2026:%02u:%02u:%02u +0000] \"GET /blog/post-%u.html HTTP/1.1\" %u %u "
          "\"https://www.google.com/search?q=word%u+other%u\" \"Mozilla/5.0 (Windows NT 10.0; Win64; x64) "
          "Chrome/%u.0.0.0 Safari/537.36\"\n",
          next(223) + 1, next(256), next(256), next(254) + 1, next(30) + 1, next(24), next(60), next(60),
          next(100) * next(80), next(4) ? 200 : 304, next(90000), next(50), next(50), 120 + next(12));
      text.append(line, size_t(n));
    }
    plainBytes = text.size();
    z_stream zs{};
    // Adding 16 to windowBits 15 makes zlib write a gzip wrapper.
    deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized to deflateBound so the single Z_FINISH call below completes the stream; the buffer is
    // then cut to total_out.
    std::string out(deflateBound(&zs, uLong(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(text.data());
    zs.avail_in = uInt(text.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    NativeFile::Created created =
        NativeFile::CreateNew(QDir::tempPath(), QStringLiteral("bench_gzip_inflate-"), QStringLiteral(".gz"));
    // Aborts because every benchmark reads this file.
    if (!created.file.Write(out.data(), out.size()) || !created.file.Close())
      std::abort();
    path = created.path;
  }
  // Removes the temporary file when the static instance is destroyed at exit.
  ~GzipLog() { QFile::remove(path); }
  NativeFile Opened() const { return NativeFile::OpenRegular(path).file; }
};

const GzipLog &Log() {
  // Compressed once and shared by both benchmarks.
  static const GzipLog log;
  return log;
}

void BM_InflateZlib(benchmark::State &state) {
  const GzipLog &log = Log();
  auto input = std::make_unique<unsigned char[]>(256 * 1024);
  auto output = std::make_unique<unsigned char[]>(QXLogReader::kGzipChunkSize);
  for (auto _ : state) {
    // Reopened each iteration so reading starts at the beginning; the open is timed.
    NativeFile file = log.Opened();
    z_stream zs{};
    // 16 + 15 makes zlib expect a gzip wrapper.
    inflateInit2(&zs, 16 + 15);
    size_t total = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      // Refills only once zlib has consumed all the buffered input.
      if (zs.avail_in == 0) {
        const int64_t got = file.Read(reinterpret_cast<char *>(input.get()), 256 * 1024);
        // End of file or a read error ends the loop early, and the total check below then reports
        // it.
        if (got <= 0)
          break;
        zs.next_in = input.get();
        zs.avail_in = uInt(got);
      }
      zs.next_out = output.get();
      zs.avail_out = uInt(QXLogReader::kGzipChunkSize);
      status = inflate(&zs, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END)
        break;
      // Output this call = chunk size minus the space zlib left unused.
      total += QXLogReader::kGzipChunkSize - zs.avail_out;
    }
    inflateEnd(&zs);
    benchmark::DoNotOptimize(total);
    if (total != log.plainBytes)
      state.SkipWithError("zlib inflated the wrong number of bytes");
  }
  // Throughput is measured in inflated bytes, not file bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(log.plainBytes));
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

void BM_InflateIsal(benchmark::State &state) {
  const GzipLog &log = Log();
  auto output = std::make_unique<char[]>(QXLogReader::kGzipChunkSize);
  for (auto _ : state) {
    NativeFile file = log.Opened();
    QXGzipInflater inflater(file);
    size_t total = 0;
    // A read of 0 ends the loop; HasFailed tells a failure apart from the end of the stream.
    while (size_t got = inflater.Read(output.get(), QXLogReader::kGzipChunkSize))
      total += got;
    benchmark::DoNotOptimize(total);
    if (inflater.HasFailed() || total != log.plainBytes)
      state.SkipWithError("ISA-L inflated the wrong number of bytes");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(log.plainBytes));
}
BENCHMARK(BM_InflateIsal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <string>

// jpeglib.h wants size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "display.h"
#include "imaging_error.h"
#include "jpeg.h"
#include "size_limits.h"

namespace imaging {

namespace {

constexpr int kQuality = 90;
constexpr int kQuantisedColours = 236;
// As the library's own fuzzing limit: a stream with more scans than this is refused
// rather than decoded for minutes.
constexpr int kMaxScans = 500;

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps
// back to the setjmp in the C-only frame that called the library; no C++ unwinding
// crosses libjpeg's frames.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void Quiet(j_common_ptr) {}

[[noreturn]] void Fail(int code) { throw ImagingError("JPEG error #" + std::to_string(code)); }

void LimitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->is_decompressor && d->progressive_mode && d->input_scan_number > kMaxScans) {
    d->err->msg_code = JERR_BAD_PROGRESSION;  // the nearest of the library's own codes
    d->err->error_exit(cinfo);
  }
}

// For some streams (unusual subsampling, corrupt data) the library's decoder carries
// bytes of its sample buffers into the output that it never wrote; a picture must come
// out the same on every read, so those buffers start cleared. The library's own
// allocator is the same for every decoder, so one saved pointer serves all.
std::atomic<decltype(jpeg_memory_mgr::alloc_sarray)> libraryAllocSarray{nullptr};

JSAMPARRAY AllocClearedSarray(j_common_ptr cinfo, int pool, JDIMENSION samplesPerRow, JDIMENSION rows) {
  const JSAMPARRAY array = libraryAllocSarray.load()(cinfo, pool, samplesPerRow, rows);
  // The library pads each row for its vector code (to 16 or 64 samples) and reads the
  // padding too; rows lie one after the other, so the padded length shows between them.
  std::size_t length = (std::size_t{samplesPerRow} + 15) / 16 * 16;
  if (rows > 1) {
    const auto apart = static_cast<std::size_t>(array[1] - array[0]);
    if (apart >= samplesPerRow && apart <= std::size_t{samplesPerRow} + 64) length = apart;
  }
  for (JDIMENSION r = 0; r < rows; ++r) std::memset(array[r], 0, length * sizeof(JSAMPLE));
  return array;
}

void ClearSampleArrays(j_decompress_ptr d) {
  libraryAllocSarray.store(d->mem->alloc_sarray);
  d->mem->alloc_sarray = AllocClearedSarray;
}

void InitErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.output_message = Quiet;
}

// libjpeg's output straight into a vector, grown as needed. A vector used before keeps
// its memory: fresh memory costs a page fault per 4 KB on first write, which for a
// picture of the screen is a large part of what the encoding itself costs.
struct VectorDestination {
  jpeg_destination_mgr pub;
  std::vector<std::uint8_t>* out;
};

constexpr std::size_t kFirstOutputBytes = std::size_t{1} << 16;

VectorDestination& DestinationOf(j_compress_ptr c) { return *reinterpret_cast<VectorDestination*>(c->dest); }

void StartOutput(j_compress_ptr c) {
  std::vector<std::uint8_t>& out = *DestinationOf(c).out;
  c->dest->next_output_byte = out.data();
  c->dest->free_in_buffer = out.size();
}

// Called when the buffer is full. A failure to grow goes back through libjpeg's error
// exit: no C++ exception may cross its frames.
boolean GrowOutput(j_compress_ptr c) {
  std::vector<std::uint8_t>& out = *DestinationOf(c).out;
  const std::size_t used = out.size();
  bool grown = true;
  try {
    out.resize(2 * used);
  } catch (...) {
    grown = false;
  }
  if (!grown) {
    c->err->msg_code = JERR_OUT_OF_MEMORY;
    c->err->error_exit(reinterpret_cast<j_common_ptr>(c));
  }
  c->dest->next_output_byte = out.data() + used;
  c->dest->free_in_buffer = out.size() - used;
  return TRUE;
}

void EndOutput(j_compress_ptr c) {
  std::vector<std::uint8_t>& out = *DestinationOf(c).out;
  out.resize(out.size() - c->dest->free_in_buffer);
}

// The parts that run libjpeg: plain data only between setjmp and any longjmp, so
// nothing with a destructor is skipped. Each returns 0 or libjpeg's message code.
int CompressInto(const Picture& rgb, J_COLOR_SPACE space, int components, VectorDestination* dest) {
  ErrorManager err;
  jpeg_compress_struct c{};
  c.err = &err.pub;
  InitErrors(err);
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    jpeg_destroy_compress(&c);
    return code != 0 ? code : -1;
  }
  jpeg_create_compress(&c);
  dest->pub.init_destination = StartOutput;
  dest->pub.empty_output_buffer = GrowOutput;
  dest->pub.term_destination = EndOutput;
  c.dest = &dest->pub;
  c.image_width = static_cast<JDIMENSION>(rgb.Width());
  c.image_height = static_cast<JDIMENSION>(rgb.Height());
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kQuality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.Row(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return 0;
}

// CMYK rows into 24-bit ones. Files that carry an Adobe marker (those of the common
// design tools) hold the inks inverted, 255 for none; the others hold them plain. The
// colour is the paper's white under both inks: (255 - C)(255 - K) / 255 for red, and so on.
void DecompressCmyk(jpeg_decompress_struct& d, Picture& out) {
  d.out_color_space = JCS_CMYK;
  jpeg_start_decompress(&d);
  const bool inverted = d.saw_Adobe_marker != 0;
  out = Picture::ToBeFilled(static_cast<int>(d.output_width), static_cast<int>(d.output_height), Layout24());
  // The row buffer belongs to the library, which frees it however decoding ends: a
  // failure leaves this function by a long jump, past any destructor.
  JSAMPARRAY rows = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE, d.output_width * 4, 1);
  JSAMPROW row = rows[0];
  const JSAMPLE* cmyk = row;
  const auto ink = [inverted](JSAMPLE v) { return inverted ? v : 255 - v; };  // 255 is no ink
  while (d.output_scanline < d.output_height) {
    std::uint8_t* bgr = out.Row(static_cast<int>(d.output_scanline));
    jpeg_read_scanlines(&d, &row, 1);
    for (std::size_t x = 0; x < d.output_width; ++x) {
      const JSAMPLE* p = cmyk + x * 4;
      const int k = ink(p[3]);
      bgr[x * 3 + 0] = static_cast<std::uint8_t>((ink(p[2]) * k + 127) / 255);
      bgr[x * 3 + 1] = static_cast<std::uint8_t>((ink(p[1]) * k + 127) / 255);
      bgr[x * 3 + 2] = static_cast<std::uint8_t>((ink(p[0]) * k + 127) / 255);
    }
  }
  jpeg_finish_decompress(&d);
}

struct DecodeTarget {
  Picture* picture;
  bool quantise;
};

int DecompressInto(std::span<const std::uint8_t> data, DecodeTarget target) {
  ErrorManager err;
  jpeg_decompress_struct d{};
  jpeg_progress_mgr progress{};
  d.err = &err.pub;
  InitErrors(err);
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    jpeg_destroy_decompress(&d);
    return code != 0 ? code : -1;
  }
  jpeg_create_decompress(&d);
  ClearSampleArrays(&d);
  progress.progress_monitor = LimitScans;
  d.progress = &progress;
  jpeg_mem_src(&d, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d, TRUE);
  if (!PlausibleSize(d.image_width, d.image_height, data.size())) {
    err.pub.msg_code = JERR_IMAGE_TOO_BIG;
    ErrorExit(reinterpret_cast<j_common_ptr>(&d));
  }
  d.do_block_smoothing = TRUE;
  // Print work and scans come as CMYK, or YCCK which the library turns into CMYK.
  if (d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK) {
    DecompressCmyk(d, *target.picture);
    if (target.quantise) target.picture->SetPixelFormat(PixelFormat::Bit8);
    jpeg_destroy_decompress(&d);
    return 0;
  }
  if (target.quantise) {
    d.out_color_space = JCS_RGB;
    d.quantize_colors = TRUE;
    d.desired_number_of_colors = kQuantisedColours;
  } else {
    d.out_color_space = JCS_EXT_BGR;  // the byte order of a 24-bit picture's rows
  }
  jpeg_start_decompress(&d);
  if (target.quantise) {
    Palette palette;
    for (int i = 0; i < d.actual_number_of_colors; ++i) {
      const auto channel = [&](int k) { return d.colormap[d.out_color_components == 1 ? 0 : k][i]; };
      palette.entries.push_back(MakeColour(channel(0), channel(1), channel(2)));
    }
    target.picture->Reset(static_cast<int>(d.output_width), static_cast<int>(d.output_height),
                          LayoutIndexed(8, std::move(palette)));
  } else {
    // Every row is written below, also from a stream cut short (the library makes up
    // the missing rows), so the pixels need no clearing first.
    *target.picture = Picture::ToBeFilled(static_cast<int>(d.output_width), static_cast<int>(d.output_height), Layout24());
  }
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = target.picture->Row(static_cast<int>(d.output_scanline));
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return 0;
}


}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Picture& picture) {
  std::vector<std::uint8_t> out;
  EncodeJpeg(picture, out);
  return out;
}

void EncodeJpeg(const Picture& picture, std::vector<std::uint8_t>& out) {
  out.clear();
  if (picture.Empty()) return;
  const Layout& l = picture.GetLayout();
  const bool bgrx = IsPlainBgr32(l);
  // The library takes 24-bit (or 32-bit BGRX) rows as they are; others go through a copy.
  Picture copy;
  const Picture* rows = &picture;
  if (l.bitsPerPixel != 24 && !bgrx) {
    copy = picture;
    copy.SetPixelFormat(PixelFormat::Bit24);
    rows = &copy;
  }
  out.resize(std::max(out.capacity(), kFirstOutputBytes));
  VectorDestination dest{{}, &out};
  const bool asBgrx = rows == &picture && bgrx;
  const int code = CompressInto(*rows, asBgrx ? JCS_EXT_BGRX : JCS_EXT_BGR, asBgrx ? 4 : 3, &dest);
  if (code != 0) {
    out.clear();
    Fail(code);
  }
}

Picture DecodeJpeg(std::span<const std::uint8_t> data) {
  Picture picture;
  const int code = DecompressInto(data, {&picture, DisplayDepth() <= 8});
  if (code != 0) Fail(code);
  return picture;
}

}  // namespace imaging

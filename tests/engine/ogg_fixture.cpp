/*
 * Encodes generated samples into a complete Ogg Vorbis stream in memory. The three Vorbis header
 * packets go out first on their own pages. The main loop then feeds the encoder up to 1024 frames
 * at a time and drains what each piece yields, from block to packet to page, until the page that
 * carries the end-of-stream mark is appended.
 */
#include "tests/engine/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace test {

namespace {

void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(int channels, int rate, int frames, const std::function<float(int, int)>& sample,
                               int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing closes the page even when it is not full, so the first audio packet starts on a fresh
  // page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) append(out, page);

  constexpr int kPiece = 1024;
  int done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next turn gets n = 0 and ends the input.
    int n = std::min(kPiece, frames - done);
    if (n > 0) {
      float** in = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) in[c][i] = sample(done + i, c);
      }
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      // Writing zero frames tells libvorbis that the input is over, which lets it release the last
      // blocks and mark the final packet.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // With the input ended, packets may still sit in a partly filled page that pageout would hold
    // back, so they are flushed here.
    if (n <= 0 && !eos) {
      while (ogg_stream_flush(&os, &page) != 0) {
        append(out, page);
        if (ogg_page_eos(&page)) eos = true;
      }
      eos = true;
    }
  }

  // Teardown runs in reverse of setup, with the info last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace test

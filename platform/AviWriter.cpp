/*
 * Encodes pictures and optional stereo sound through FFmpeg into one container file. Open builds
 * the muxer, the encoders and the reusable frames in one Streams object; AddFrame converts a
 * picture, sends it to the encoder, drains finished packets into the muxer and then brings the
 * sound up to the same moment. Close flushes both encoders before it writes the trailer, while
 * Abandon drops the work and deletes the file. A set m_p means that a file is in progress, and
 * Release frees the FFmpeg objects and resets it. The sound track has to be set before Open, which
 * decides from its rate whether to make a sound stream.
 */
#include "platform/AviWriter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// A value outside the enumeration gets an empty string, so the result is never null. The texts are
// literals and need no freeing.
const char* AviCodecName(AviCodec codec)
{
    switch (codec) {
    case AviCodec::Mjpeg:
        return "Motion JPEG";
    case AviCodec::Png:
        return "PNG (lossless)";
    case AviCodec::RawRgb:
        return "Uncompressed RGB";
    }
    return "";
}

// Members start null or false so that Release can run on a half-built object after any failed step
// of Open. pStream and pSoundStream belong to pFormat and go with it; the other pointers are owned
// here.
struct CAviWriter::Streams
{
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    AVStream* pStream = nullptr;
    AVFrame* pFrame = nullptr;
    // Drain and DrainSound share this packet, which works because each packet goes to the muxer
    // before the next one is received.
    AVPacket* pPacket = nullptr;
    SwsContext* pScale = nullptr;
    // The picture size pScale was built for; a picture of another size makes AddFrame build a new
    // converter.
    int nScaleFromWidth = 0;
    int nScaleFromHeight = 0;
    // Set once avio_open has created the file; it decides whether there is something to close and
    // delete.
    bool bFileOpen = false;
    // Until this is set AddFrame refuses pictures and Close skips the flush and the trailer, since
    // a trailer is only valid after a header.
    bool bHeaderWritten = false;
    // Every frame a key frame (the AVI codecs) or the encoder's own choice.
    bool bIntraOnly = true;
    // The sound stream, when there is a sound track.
    AVCodecContext* pSoundCodec = nullptr;
    AVStream* pSoundStream = nullptr;
    AVFrame* pSoundFrame = nullptr;
    // It also serves as the time stamp of the next sound frame, as the sound's time base is one
    // sample.
    int64_t nSoundWritten = 0;  // samples a channel
};

namespace {

// The MP4 file's video encoder: H.264 where there is one, else MPEG-4 part 2.
const AVCodec* Mp4VideoEncoder()
{
    // Asked for by name to fix the order of preference. The last lookup may still give null, which
    // Open reports.
    if (const AVCodec* p = avcodec_find_encoder_by_name("libx264"))
        return p;
    if (const AVCodec* p = avcodec_find_encoder_by_name("libopenh264"))
        return p;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

} // namespace

BOOL CAviWriter::IsMp4Path(const CString& path)
{
    // Comparing the last four characters in lower case accepts "Clip.MP4" but not "clip.mp4.avi".
    CString lower = path.Right(4);
    lower.MakeLower();
    return lower == ".mp4";
}

void CAviWriter::SetSoundTrack(std::vector<float> samples, int nSampleRate)
{
    m_Sound = std::move(samples);
    // A rate of 0 is what tells Open to make no sound stream. The samples are kept after Close, so
    // a second Open writes them again unless another track is set.
    m_nSoundRate = m_Sound.empty() ? 0 : nSampleRate;
}

CAviWriter::CAviWriter() = default;

CAviWriter::~CAviWriter()
{
    if (m_p)
        Abandon();
}

// The FALSE lets callers return the result directly. Only m_Error is touched, so this also works
// after Release has destroyed the streams.
BOOL CAviWriter::Fail(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    m_Error.Format("Error: %s, error %d\n%s", what, code, text);
    return FALSE;
}

BOOL CAviWriter::Open(const CString& path, int rate, int width, int height, AviCodec codec)
{
    // This has to come before m_Path changes, because Abandon deletes the unfinished file by its
    // stored path.
    if (m_p)
        Abandon();
    m_Error = "";
    m_nFrames = 0;
    m_Path = path;
    // The rate becomes the denominator of the time base and a divisor in WriteSoundUpTo, so zero
    // must be stopped here.
    if (rate < 1 || width < 1 || height < 1 || !QxImageSizeAllowed(width, height)) {
        m_Error.Format("Error: a video of %d x %d pixels at %d frames per second cannot be written.", width, height,
                       rate);
        return FALSE;
    }
    m_p = std::make_unique<Streams>();
    Streams& s = *m_p;

    m_nRate = rate;
    const bool bMp4 = IsMp4Path(path);
    AVCodecID id = AV_CODEC_ID_MJPEG;
    AVPixelFormat pixels = AV_PIX_FMT_YUVJ420P;
    const AVCodec* pEncoder = nullptr;
    if (bMp4) {
        // 4:2:0 pictures have even sides: an odd last row or column is left out.
        pEncoder = Mp4VideoEncoder();
        id = pEncoder ? pEncoder->id : AV_CODEC_ID_H264;
        pixels = AV_PIX_FMT_YUV420P;
        // Clearing the lowest bit rounds down to even: 641 x 481 becomes 640 x 480, and a side of
        // 1 becomes 0 and is raised to 2. AddFrame scales pictures to these sides.
        width = std::max(2, width & ~1);
        height = std::max(2, height & ~1);
        s.bIntraOnly = false;
    } else {
        if (codec == AviCodec::Png) {
            id = AV_CODEC_ID_PNG;
            pixels = AV_PIX_FMT_RGB24;
        } else if (codec == AviCodec::RawRgb) {
            id = AV_CODEC_ID_RAWVIDEO;
            pixels = AV_PIX_FMT_BGR24;
        }
        pEncoder = avcodec_find_encoder(id);
    }
    if (!pEncoder) {
        Release();
        m_Error.Format("Error: the codec \"%s\" is not available.", bMp4 ? "H.264" : AviCodecName(codec));
        return FALSE;
    }

    // The container is named outright instead of being guessed from the path, so a path with any
    // ending other than ".mp4" gives an AVI file.
    int code = avformat_alloc_output_context2(&s.pFormat, nullptr, bMp4 ? "mp4" : "avi", path.GetString());
    if (code < 0 || !s.pFormat) {
        Release();
        return Fail("AVIFileOpen", code);
    }
    s.pCodec = avcodec_alloc_context3(pEncoder);
    s.pStream = avformat_new_stream(s.pFormat, nullptr);
    s.pFrame = av_frame_alloc();
    s.pPacket = av_packet_alloc();
    if (!s.pCodec || !s.pStream || !s.pFrame || !s.pPacket) {
        Release();
        return Fail("AVIFileCreateStream", AVERROR(ENOMEM));
    }
    AVCodecContext* c = s.pCodec;
    c->width = width;
    c->height = height;
    c->pix_fmt = pixels;
    // One tick is one frame, which lets AddFrame use the frame number as the time stamp.
    c->time_base = AVRational{1, rate};
    c->framerate = AVRational{rate, 1};
    // An MP4 file gets a key frame at least every two seconds, for example every 50 frames at a
    // rate of 25, so that a player can seek without decoding from far back.
    if (s.bIntraOnly)
        c->gop_size = 0;  // every frame stands alone
    else
        c->gop_size = std::max(1, rate * 2);
    // The codec's own threads, as many as the machine has.
    c->thread_count = 0;
    if (id == AV_CODEC_ID_MJPEG) {
        // A fixed quality (the scale of JPEG's quantisers, 2 is fine).
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 2;
        c->color_range = AVCOL_RANGE_JPEG;
    } else if (id == AV_CODEC_ID_H264) {
        // Constant quality instead of a bit rate. The results are ignored, so an H.264 encoder
        // that lacks these options still opens with its own defaults.
        av_opt_set(c->priv_data, "crf", "18", 0);
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
    } else if (id == AV_CODEC_ID_MPEG4) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 3;
    }
    // Such containers keep the codec's setup data in the file's header and not in the packets. The
    // flag only works if it is set before avcodec_open2.
    if (s.pFormat->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    code = avcodec_open2(c, pEncoder, nullptr);
    if (code < 0) {
        Release();
        return Fail("AVIMakeCompressedStream", code);
    }
    // This is a request: avformat_write_header may choose another time base for the stream, which
    // is why Drain rescales every packet.
    s.pStream->time_base = c->time_base;
    s.pStream->avg_frame_rate = c->framerate;
    s.pStream->r_frame_rate = c->framerate;
    // Copied only after the encoder is open, because opening it fills in setup data that the muxer
    // needs.
    code = avcodec_parameters_from_context(s.pStream->codecpar, c);
    if (code < 0) {
        Release();
        return Fail("AVIStreamSetFormat", code);
    }

    // av_frame_get_buffer works out the allocation from these three values. The one frame is then
    // reused for every picture.
    s.pFrame->format = pixels;
    s.pFrame->width = width;
    s.pFrame->height = height;
    code = av_frame_get_buffer(s.pFrame, 0);
    if (code < 0) {
        Release();
        return Fail("AVIFileCreateStream", code);
    }

    // The sound stream must exist before the header is written. OpenSound has stored its message
    // already, and Release leaves it alone.
    if (m_nSoundRate > 0 && !OpenSound()) {
        Release();
        return FALSE;
    }

    // The file is created only after the encoders have opened, so an earlier failure leaves a file
    // already at this path untouched.
    code = avio_open(&s.pFormat->pb, path.GetString(), AVIO_FLAG_WRITE);
    if (code < 0) {
        Release();
        return Fail("AVIFileOpen", code);
    }
    s.bFileOpen = true;
    code = avformat_write_header(s.pFormat, nullptr);
    if (code < 0) {
        // The file exists from here on, so Release alone would leave an incomplete one behind.
        // Fail comes last to set the message.
        Abandon();
        return Fail("AVIFileCreateStream", code);
    }
    s.bHeaderWritten = true;
    return TRUE;
}

// The count rises once the encoder has taken the picture and the finished packets are written. A
// failure in the sound step therefore leaves the picture counted.
BOOL CAviWriter::AddFrame(const ImageFilePixels& image)
{
    if (!m_p || !m_p->bHeaderWritten) {
        m_Error = "Error: AVIStreamWrite, the file is not open";
        return FALSE;
    }
    Streams& s = *m_p;
    // The converter reads width x height values straight from this vector, so a count that does
    // not match must be refused before it runs.
    if (image.width < 1 || image.height < 1 ||
        image.colors.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        m_Error.Format("Error: AVIStreamWrite, frame %d holds no picture", m_nFrames);
        return FALSE;
    }
    int code = 0;
    // The target size is fixed by Open, so only a change of the source size calls for a new
    // converter. Freeing a null one on the first picture does nothing.
    if (!s.pScale || s.nScaleFromWidth != image.width || s.nScaleFromHeight != image.height) {
        sws_freeContext(s.pScale);
        s.pScale = sws_alloc_context();
        s.nScaleFromWidth = image.width;
        s.nScaleFromHeight = image.height;
        if (!s.pScale)
            return Fail("AVIStreamWrite", AVERROR(ENOMEM));
        // The colours: red in the lowest byte of each 32-bit value. A
        // picture of the stream's size is only converted; the conversion
        // runs on slices of the picture at once, one a thread.
        const bool bSameSize = image.width == s.pCodec->width && image.height == s.pCodec->height;
        av_opt_set_int(s.pScale, "srcw", image.width, 0);
        av_opt_set_int(s.pScale, "srch", image.height, 0);
        av_opt_set_int(s.pScale, "src_format", AV_PIX_FMT_RGB0, 0);
        av_opt_set_int(s.pScale, "dstw", s.pCodec->width, 0);
        av_opt_set_int(s.pScale, "dsth", s.pCodec->height, 0);
        av_opt_set_int(s.pScale, "dst_format", s.pCodec->pix_fmt, 0);
        // Point sampling is enough when every pixel keeps its place; bicubic smooths a picture
        // that changes size.
        av_opt_set_int(s.pScale, "sws_flags", bSameSize ? SWS_POINT : SWS_BICUBIC, 0);
        av_opt_set_int(s.pScale, "threads", 0, 0);
        code = sws_init_context(s.pScale, nullptr, nullptr);
        if (code < 0) {
            sws_freeContext(s.pScale);
            // Cleared so that the next picture builds a new converter instead of using the freed
            // one.
            s.pScale = nullptr;
            return Fail("AVIStreamWrite", code);
        }
    }
    // The encoder may still hold the previous picture's buffer. In that case the frame gets a new
    // buffer here, so the held picture is not overwritten.
    code = av_frame_make_writable(s.pFrame);
    if (code < 0)
        return Fail("AVIStreamWrite", code);
    // The picture's own memory stands as the conversion's source frame.
    AVFrame* pSource = av_frame_alloc();
    if (!pSource)
        return Fail("AVIStreamWrite", AVERROR(ENOMEM));
    const int sourceBytes = image.width * image.height * 4;
    // A reference-counted buffer lets the converter refer to the pixels without copying them. Its
    // release callback does nothing because the caller owns the memory, so freeing pSource below
    // drops the wrapper only.
    pSource->buf[0] = av_buffer_create(reinterpret_cast<uint8_t*>(const_cast<DWORD*>(image.colors.data())),
                                       sourceBytes, [](void*, uint8_t*) {}, nullptr, AV_BUFFER_FLAG_READONLY);
    pSource->data[0] = pSource->buf[0] ? pSource->buf[0]->data : nullptr;
    pSource->linesize[0] = image.width * 4;
    pSource->width = image.width;
    pSource->height = image.height;
    pSource->format = AV_PIX_FMT_RGB0;
    code = pSource->buf[0] ? sws_scale_frame(s.pScale, s.pFrame, pSource) : AVERROR(ENOMEM);
    av_frame_free(&pSource);
    if (code < 0)
        return Fail("AVIStreamWrite", code);
    s.pFrame->pts = m_nFrames;
    if (s.bIntraOnly) {
        s.pFrame->key_frame = 1;
        s.pFrame->pict_type = AV_PICTURE_TYPE_I;
    }
    code = avcodec_send_frame(s.pCodec, s.pFrame);
    if (code < 0)
        return Fail("AVIStreamWrite", code);
    // Draining after each picture keeps the encoder's queue from filling up. An encoder that looks
    // ahead may give no packet for the first pictures, which is no error.
    if (!Drain())
        return FALSE;
    ++m_nFrames;
    return WriteSoundUpTo(m_nFrames);
}

// Failures free nothing here: Open releases all streams when this answers FALSE.
BOOL CAviWriter::OpenSound()
{
    Streams& s = *m_p;
    const bool bMp4 = IsMp4Path(m_Path);
    const AVCodec* pEncoder = avcodec_find_encoder(bMp4 ? AV_CODEC_ID_AAC : AV_CODEC_ID_PCM_S16LE);
    if (!pEncoder) {
        m_Error.Format("Error: the sound codec \"%s\" is not available.", bMp4 ? "AAC" : "PCM");
        return FALSE;
    }
    s.pSoundCodec = avcodec_alloc_context3(pEncoder);
    s.pSoundStream = avformat_new_stream(s.pFormat, nullptr);
    s.pSoundFrame = av_frame_alloc();
    if (!s.pSoundCodec || !s.pSoundStream || !s.pSoundFrame)
        return Fail("AVIFileCreateStream", AVERROR(ENOMEM));
    AVCodecContext* c = s.pSoundCodec;
    // AAC takes floats with one plane per channel, PCM takes interleaved 16-bit values.
    // WriteSoundUpTo lays out its samples by this format.
    c->sample_fmt = bMp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
    c->sample_rate = m_nSoundRate;
    c->time_base = AVRational{1, m_nSoundRate};
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&c->ch_layout, &stereo);
    if (bMp4)
        c->bit_rate = 160000;
    if (s.pFormat->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(c, pEncoder, nullptr);
    if (code < 0)
        return Fail("AVIMakeCompressedStream", code);
    s.pSoundStream->time_base = c->time_base;
    code = avcodec_parameters_from_context(s.pSoundStream->codecpar, c);
    if (code < 0)
        return Fail("AVIStreamSetFormat", code);
    s.nSoundWritten = 0;
    return TRUE;
}

BOOL CAviWriter::WriteSoundUpTo(int nFrames)
{
    Streams& s = *m_p;
    if (!s.pSoundCodec)
        return TRUE;
    AVCodecContext* c = s.pSoundCodec;
    // Counting from the first frame keeps rounding from adding up: at 44100 Hz and 24 frames per
    // second the sound is due to 1837 after one frame and 3675 after two. The product needs 64
    // bits, as 50000 frames at 44100 Hz already exceed an int.
    const int64_t target = static_cast<int64_t>(nFrames) * m_nSoundRate / m_nRate;
    // Encoders of fixed frames (AAC) take a shorter frame only as their last.
    const int nFrameSize = c->frame_size > 0 ? c->frame_size : 1024;
    const bool bFixed = c->frame_size > 0;
    // Two values make one sample of both channels, so an odd value at the end is not used.
    const int64_t available = static_cast<int64_t>(m_Sound.size() / 2);
    while (s.nSoundWritten < target) {
        const int64_t left = target - s.nSoundWritten;
        // A remainder too short for a full frame waits for the next picture: with 1837 samples due
        // and frames of 1024, one frame goes out and 813 samples wait. Close sets m_bSoundClosing
        // so that the last short frame is sent too.
        if (bFixed && left < nFrameSize && !m_bSoundClosing)
            break;
        const int n = static_cast<int>(std::min<int64_t>(left, nFrameSize));
        // This drops the old buffer and clears the frame's fields, so format, rate, count and
        // layout have to be set again each time.
        av_frame_unref(s.pSoundFrame);
        s.pSoundFrame->format = c->sample_fmt;
        s.pSoundFrame->sample_rate = c->sample_rate;
        s.pSoundFrame->nb_samples = n;
        av_channel_layout_copy(&s.pSoundFrame->ch_layout, &c->ch_layout);
        int code = av_frame_get_buffer(s.pSoundFrame, 0);
        if (code < 0)
            return Fail("AVIStreamWrite", code);
        for (int i = 0; i < n; ++i) {
            const int64_t at = s.nSoundWritten + i;
            for (int ch = 0; ch < 2; ++ch) {
                // Positions past the end of the track give silence. Clamping keeps the 16-bit
                // conversion in range: 1.5 becomes 1.0 and is stored as 32767.
                const float v = at < available ? std::clamp(m_Sound[static_cast<size_t>(at * 2 + ch)], -1.0f, 1.0f)
                                               : 0.0f;
                // For the right channel, sample i goes to element i of the second plane, or to
                // element 2i + 1 of the single interleaved one.
                if (c->sample_fmt == AV_SAMPLE_FMT_FLTP)
                    reinterpret_cast<float*>(s.pSoundFrame->data[ch])[i] = v;
                else
                    reinterpret_cast<int16_t*>(s.pSoundFrame->data[0])[i * 2 + ch] =
                        static_cast<int16_t>(v * 32767.0f);
            }
        }
        s.pSoundFrame->pts = s.nSoundWritten;
        code = avcodec_send_frame(c, s.pSoundFrame);
        if (code < 0)
            return Fail("AVIStreamWrite", code);
        s.nSoundWritten += n;
        if (!DrainSound())
            return FALSE;
    }
    return TRUE;
}

BOOL CAviWriter::DrainSound()
{
    Streams& s = *m_p;
    for (;;) {
        int code = avcodec_receive_packet(s.pSoundCodec, s.pPacket);
        // The encoder either wants more input or, after a flush, has given its last packet; both
        // end the loop normally.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return TRUE;
        if (code < 0)
            return Fail("AVIStreamWrite", code);
        av_packet_rescale_ts(s.pPacket, s.pSoundCodec->time_base, s.pSoundStream->time_base);
        s.pPacket->stream_index = s.pSoundStream->index;
        // The muxer orders sound and picture packets by time and takes over the packet's contents,
        // leaving pPacket blank for the next round.
        code = av_interleaved_write_frame(s.pFormat, s.pPacket);
        if (code < 0)
            return Fail("AVIStreamWrite", code);
    }
}

// Runs after each picture, and once more in Close to fetch what the encoder held back.
BOOL CAviWriter::Drain()
{
    Streams& s = *m_p;
    for (;;) {
        int code = avcodec_receive_packet(s.pCodec, s.pPacket);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return TRUE;
        if (code < 0)
            return Fail("AVIStreamWrite", code);
        av_packet_rescale_ts(s.pPacket, s.pCodec->time_base, s.pStream->time_base);
        s.pPacket->stream_index = s.pStream->index;
        if (s.bIntraOnly)
            s.pPacket->flags |= AV_PKT_FLAG_KEY;
        code = av_interleaved_write_frame(s.pFormat, s.pPacket);
        if (code < 0)
            return Fail("AVIStreamWrite", code);
    }
}

// With no file in progress this succeeds, so a second call is harmless. After a failure the
// remaining encoding steps are skipped and the first message is kept.
BOOL CAviWriter::Close()
{
    if (!m_p)
        return TRUE;
    BOOL ok = TRUE;
    Streams& s = *m_p;
    if (s.bHeaderWritten) {
        // A null frame announces the end of the pictures; without it, pictures still queued in the
        // encoder would be lost.
        const int code = avcodec_send_frame(s.pCodec, nullptr);
        if (code < 0 && code != AVERROR_EOF)
            ok = Fail("AVIStreamWrite", code);
        if (ok)
            ok = Drain();
        // The sound to the end of the last frame, and what its encoder holds.
        if (ok && s.pSoundCodec) {
            m_bSoundClosing = true;
            ok = WriteSoundUpTo(m_nFrames);
            m_bSoundClosing = false;
            const int flushed = ok ? avcodec_send_frame(s.pSoundCodec, nullptr) : 0;
            if (flushed < 0 && flushed != AVERROR_EOF)
                ok = Fail("AVIStreamWrite", flushed);
            if (ok)
                ok = DrainSound();
        }
        // Tried even after a failed flush, but its own error counts only when nothing failed
        // before.
        const int written = av_write_trailer(s.pFormat);
        if (ok && written < 0)
            ok = Fail("AVIFileClose", written);
    }
    // What the file's buffer still holds is written as it closes.
    const bool bHadFile = s.bFileOpen;
    if (ok && s.bFileOpen && s.pFormat) {
        // Closed here and not left to Release, which ignores the result: a full disk may show only
        // when the buffer is written out.
        const int closed = avio_closep(&s.pFormat->pb);
        s.bFileOpen = false;
        if (closed < 0)
            ok = Fail("AVIFileClose", closed);
    }
    Release();
    // A file that could not be completed is not left in place of the video.
    if (!ok && bHadFile) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(m_Path.GetString()), ignored);
    }
    return ok;
}

void CAviWriter::Abandon()
{
    // Read before Release destroys the flag. Release also closes the file before it is deleted.
    const bool bHadFile = m_p && m_p->bFileOpen;
    Release();
    if (bHadFile) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(m_Path.GetString()), ignored);
    }
}

// The FFmpeg calls accept null, so a partly built set can be freed. The file is closed while
// pFormat, which holds its handle, still exists. Path, message, frame count and sound track stay.
void CAviWriter::Release()
{
    if (!m_p)
        return;
    Streams& s = *m_p;
    if (s.bFileOpen && s.pFormat)
        avio_closep(&s.pFormat->pb);
    sws_freeContext(s.pScale);
    av_frame_free(&s.pSoundFrame);
    avcodec_free_context(&s.pSoundCodec);
    av_packet_free(&s.pPacket);
    av_frame_free(&s.pFrame);
    avcodec_free_context(&s.pCodec);
    avformat_free_context(s.pFormat);
    m_p.reset();
}

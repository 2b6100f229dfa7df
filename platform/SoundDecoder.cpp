/*
 * Turns a sound file into one run of stereo floats. Packets read from the container go to the
 * decoder, its frames go through Convert into the resampler, and the result is appended to the
 * caller's vector. At the end of the file the decoder is drained first and the resampler after it,
 * since the decoder's last frames still have to pass through the resampler.
 */
#include "platform/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

CString LibavText(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    CString message;
    message.Format("%s: %s", what, text);
    return message;
}

// Everything the decoding holds, freed in one place.
struct Decoding
{
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    SwrContext* pResample = nullptr;
    AVPacket* pPacket = nullptr;
    AVFrame* pFrame = nullptr;
    ~Decoding()
    {
        // These calls accept members that are still null, so a return from any stage of the
        // decoding frees just what was made by then.
        av_frame_free(&pFrame);
        av_packet_free(&pPacket);
        swr_free(&pResample);
        avcodec_free_context(&pCodec);
        avformat_close_input(&pFormat);
    }
};

// Appends what the resampler gives for the frame (none: what it still holds).
int Convert(SwrContext* pResample, const AVFrame* pFrame, std::vector<float>& samples)
{
    const int nIn = pFrame ? pFrame->nb_samples : 0;
    // This is an upper bound, so the vector is grown for it and then cut to what came. Counts are
    // per channel, hence the * 2: with 2000 floats held, a bound of 1200 grows it to 4400, and
    // 1115 converted leave 4230. A negative result leaves the old length.
    const int nOut = swr_get_out_samples(pResample, nIn);
    if (nOut <= 0)
        return 0;
    const size_t at = samples.size();
    samples.resize(at + static_cast<size_t>(nOut) * 2);
    // The pointer is taken after the resize, which may move the vector's memory.
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
    const int got = swr_convert(pResample, out, nOut, pFrame ? const_cast<const uint8_t**>(pFrame->extended_data)
                                                               : nullptr,
                                nIn);
    samples.resize(at + static_cast<size_t>(got < 0 ? 0 : got) * 2);
    return got;
}

} // namespace

BOOL QxDecodeSoundFile(const CString& path, int nRate, std::vector<float>& samples, CString* pError)
{
    samples.clear();
    CString ignored;
    CString& error = pError ? *pError : ignored;
    Decoding d;
    int code = avformat_open_input(&d.pFormat, path.GetString(), nullptr, nullptr);
    if (code < 0) {
        error = LibavText("the file cannot be opened", code);
        return FALSE;
    }
    code = avformat_find_stream_info(d.pFormat, nullptr);
    if (code < 0) {
        error = LibavText("the file cannot be read", code);
        return FALSE;
    }
    const AVCodec* pDecoder = nullptr;
    const int stream = av_find_best_stream(d.pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &pDecoder, 0);
    if (stream < 0 || !pDecoder) {
        error = "the file holds no sound";
        return FALSE;
    }
    d.pCodec = avcodec_alloc_context3(pDecoder);
    // Only avcodec_open2 sets code here; when an earlier step fails, code is still not negative
    // and the text for ENOMEM is used.
    if (!d.pCodec || avcodec_parameters_to_context(d.pCodec, d.pFormat->streams[stream]->codecpar) < 0 ||
        (code = avcodec_open2(d.pCodec, pDecoder, nullptr)) < 0) {
        error = LibavText("the sound cannot be decoded", code < 0 ? code : AVERROR(ENOMEM));
        return FALSE;
    }
    // Some files give a channel count without saying which channel is which; the usual layout for
    // that count is then assumed, left and right for 2.
    if (d.pCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&d.pCodec->ch_layout, d.pCodec->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    code = swr_alloc_set_opts2(&d.pResample, &stereo, AV_SAMPLE_FMT_FLT, nRate, &d.pCodec->ch_layout,
                               d.pCodec->sample_fmt, d.pCodec->sample_rate, 0, nullptr);
    if (code < 0 || (code = swr_init(d.pResample)) < 0) {
        error = LibavText("the sound cannot be converted", code);
        return FALSE;
    }
    d.pPacket = av_packet_alloc();
    d.pFrame = av_frame_alloc();
    if (!d.pPacket || !d.pFrame) {
        error = "out of memory";
        return FALSE;
    }
    // One packet can give no frame, one or several, so frames are taken until the decoder wants
    // more input (EAGAIN) or is drained (EOF). Another error ends the whole decoding, and samples
    // then keeps what was converted before it.
    auto receive = [&]() -> BOOL {
        for (;;) {
            const int got = avcodec_receive_frame(d.pCodec, d.pFrame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return TRUE;
            if (got < 0) {
                error = LibavText("the sound cannot be decoded", got);
                return FALSE;
            }
            Convert(d.pResample, d.pFrame, samples);
            av_frame_unref(d.pFrame);
        }
    };
    while (av_read_frame(d.pFormat, d.pPacket) >= 0) {
        if (d.pPacket->stream_index == stream) {
            // A damaged packet is skipped, as players do.
            if (avcodec_send_packet(d.pCodec, d.pPacket) >= 0 && !receive()) {
                av_packet_unref(d.pPacket);
                return FALSE;
            }
        }
        av_packet_unref(d.pPacket);
    }
    // A null packet tells the decoder that no more input comes, so that it hands out the frames it
    // has held back.
    avcodec_send_packet(d.pCodec, nullptr);
    if (!receive())
        return FALSE;
    // The resampler may keep a tail when the rate changes; it is fetched until nothing more comes.
    while (Convert(d.pResample, nullptr, samples) > 0) {
    }
    if (samples.empty()) {
        error = "the file holds no sound";
        return FALSE;
    }
    return TRUE;
}

#include "platform/WaveOut.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <utility>

bool WaveOutFormat::IsPlayablePcm() const
{
    return sampleRate > 0 && (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16);
}

namespace {

QAudioFormat ToAudioFormat(const WaveOutFormat& format)
{
    QAudioFormat audio;
    audio.setSampleRate(format.sampleRate);
    audio.setChannelCount(format.channels);
    audio.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return audio;
}

// The desktop's default audio output through Qt Multimedia. The sink pulls
// the samples from a buffer on the user-interface thread's event loop; once
// they have all been played the device is closed.
class CDesktopWaveOutput : public CWaveOutput
{
public:
    ~CDesktopWaveOutput() override { Close(); }

    bool Supports(const WaveOutFormat& format) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // Without an output there is nothing to ask: the format is kept and
        // opening the output says that there is none.
        return device.isNull() || device.isFormatSupported(ToAudioFormat(format));
    }

    bool Open(const WaveOutFormat& format) override
    {
        Close();
        if (!QCoreApplication::instance())
            return false;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        // Children of the application, so that they go with it when a
        // preview still plays at the end.
        m_sink = new QAudioSink(device, ToAudioFormat(format), QCoreApplication::instance());
        if (m_sink->error() != QAudio::NoError) {
            Close();
            return false;
        }
        m_nBytesPerSecond = format.sampleRate * format.BytesPerFrame();
        // The device went away: close once the signal has returned.
        const QPointer<QAudioSink> sink = m_sink;
        QObject::connect(m_sink, &QAudioSink::stateChanged, m_sink, [this, sink](QAudio::State state) {
            if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
                QTimer::singleShot(0, sink, [this, sink] {
                    if (sink == m_sink)
                        Close();
                });
        });
        return true;
    }

    bool Play(std::vector<BYTE> samples) override
    {
        if (!m_sink)
            return false;
        m_samples = std::move(samples);
        m_buffer = new QBuffer(QCoreApplication::instance());
        m_buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(m_samples.data()),
                                                  static_cast<qsizetype>(m_samples.size())));
        if (!m_buffer->open(QIODevice::ReadOnly)) {
            Close();
            return false;
        }
        m_sink->start(m_buffer);
        if (m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
            Close();
            return false;
        }
        // The sink takes the samples faster than they sound (its idle state
        // comes when the server has them, not when they have been heard), so
        // the device is closed by the clock: the sound's length and a margin.
        const qint64 nMs = static_cast<qint64>(m_samples.size()) * 1000 / m_nBytesPerSecond + kCloseMarginMs;
        const QPointer<QAudioSink> sink = m_sink;
        QTimer::singleShot(nMs, sink, [this, sink] {
            if (sink == m_sink)
                Close();
        });
        return true;
    }

    void Close() override
    {
        if (m_sink) {
            m_sink->reset();
            m_sink->stop();
            delete m_sink.data();
        }
        delete m_buffer.data();
        m_sink = nullptr;
        m_buffer = nullptr;
        std::vector<BYTE>().swap(m_samples);
    }

    bool IsOpen() const override { return m_sink != nullptr; }

private:
    QPointer<QAudioSink> m_sink;
    QPointer<QBuffer> m_buffer;
    std::vector<BYTE> m_samples;   // what m_buffer reads, without a copy
    qint64 m_nBytesPerSecond = 1;
    static constexpr qint64 kCloseMarginMs = 500;
};

std::unique_ptr<CWaveOutput>& Output()
{
    static std::unique_ptr<CWaveOutput> s_pOutput;
    if (!s_pOutput)
        s_pOutput = std::make_unique<CDesktopWaveOutput>();
    return s_pOutput;
}

} // namespace

bool CWaveOut::CanPlay(const WaveOutFormat& format)
{
    return format.IsPlayablePcm() && Output()->Supports(format);
}

CWaveOut::Result CWaveOut::Play(const WaveOutFormat& format, std::vector<BYTE> samples)
{
    CWaveOutput& output = *Output();
    output.Close();
    if (!format.IsPlayablePcm() || !output.Open(format))
        return Result::OpenFailed;
    // A partial frame at the end is not played.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(format.BytesPerFrame()));
    if (samples.empty() || !output.Play(std::move(samples))) {
        output.Close();
        return Result::PlayFailed;
    }
    return Result::Playing;
}

void CWaveOut::Stop()
{
    Output()->Close();
}

bool CWaveOut::IsOpen()
{
    return Output()->IsOpen();
}

void CWaveOut::SetOutput(std::unique_ptr<CWaveOutput> pOutput)
{
    Output()->Close();
    Output() = std::move(pOutput);
}

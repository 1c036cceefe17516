// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tone.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<std::int16_t> MakeToneSamples(int sampleRate, int frequency, int milliseconds,
                                          int fadeMilliseconds) {
    const int count = static_cast<int>(static_cast<long long>(sampleRate) * milliseconds / 1000);
    const int fade =
        std::min(static_cast<int>(static_cast<long long>(sampleRate) * fadeMilliseconds / 1000), count / 2);
    std::vector<std::int16_t> samples(std::max(count, 0));
    const double step = 2 * std::numbers::pi * frequency / sampleRate;
    const double peak = kToneLevel * 32767;
    for (int n = 0; n < count; ++n) {
        double envelope = 1;
        const int edge = std::min(n, count - 1 - n);  // distance to the nearer end
        if (edge < fade)
            envelope = 0.5 * (1 - std::cos(std::numbers::pi * edge / fade));
        samples[n] = static_cast<std::int16_t>(std::lround(peak * envelope * std::sin(step * n)));
    }
    return samples;
}

namespace {

QByteArray ToPcm(const std::vector<std::int16_t>& samples, int channels) {
    QByteArray pcm;
    pcm.reserve(static_cast<qsizetype>(samples.size() * channels * sizeof(std::int16_t)));
    for (const std::int16_t sample : samples)
        for (int c = 0; c < channels; ++c)
            pcm.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    return pcm;
}

}  // namespace

CTone::~CTone() { Release(); }

void CTone::Release() {
    if (!m_sink)
        return;
    m_sink->disconnect(this);
    m_sink->stop();
    m_sink->deleteLater();
    m_sink = nullptr;
    m_buffer.close();
}

void CTone::Play() {
    Release();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        QApplication::beep();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        const QAudioFormat preferred = device.preferredFormat();
        format.setSampleRate(preferred.sampleRate());
        format.setChannelCount(preferred.channelCount());
        if (!device.isFormatSupported(format)) {
            QApplication::beep();
            return;
        }
    }
    m_pcm = ToPcm(MakeToneSamples(format.sampleRate()), format.channelCount());
    m_buffer.setData(m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (!m_sink)
            return;
        if (state == QAudio::IdleState) {
            Release();  // the buffer has been played
        } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
            Release();
            QApplication::beep();
        }
    });
    m_sink->start(&m_buffer);
    if (m_sink && m_sink->error() != QAudio::NoError) {
        Release();
        QApplication::beep();
    }
}

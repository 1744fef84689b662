// The mixer behind the audio sources: volume, pitch as playback speed, loops and ends.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {
class AudioMixerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A "file" is four stereo frames whose left and right samples are 0.1, 0.2, 0.3, 0.4.
    AudioMixer::Open(48000, [](const std::string& file, int, std::vector<float>& out) {
      // Returning false stands for a file that cannot be decoded; Play then gives voice 0.
      if (file != "ramp.wav") return false;
      out = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};
      return true;
    });
  }
  void TearDown() override { AudioMixer::Close(); }
  static std::vector<float> Left(int frames) {
    // Mix fills interleaved stereo, two floats per frame, so the left samples sit at the even
    // indexes.
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    AudioMixer::Mix(buf.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(buf[static_cast<size_t>(i) * 2]);
    return left;
  }
};

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  // A size mismatch leaves this helper before the loop can index past the end of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}
}  // namespace

TEST_F(AudioMixerTest, VoicesPlayAtTheirVolumeAndEnd) {
  int v = AudioMixer::Play("ramp.wav", 0.5f, 1, false);
  ASSERT_NE(v, 0);
  ExpectSamples(Left(6), {0.05f, 0.1f, 0.15f, 0.2f, 0, 0});
  EXPECT_FALSE(AudioMixer::IsPlaying(v));  // a clip that ran out leaves the mixer
}

TEST_F(AudioMixerTest, PitchIsPlaybackSpeedAndLoopsWrap) {
  int v = AudioMixer::Play("ramp.wav", 1, 2, true);
  // At pitch 2 the voice reads frames 0 and 2, then wraps from 4 back to 0.
  ExpectSamples(Left(4), {0.1f, 0.3f, 0.1f, 0.3f});
  AudioMixer::Set(v, 1, 0.5f, true);
  // The voice is back at frame 0 and now moves half a frame at a time; position 0.5 lies between
  // 0.1 and 0.2, giving 0.15.
  ExpectSamples(Left(3), {0.1f, 0.15f, 0.2f});
  AudioMixer::Stop(v);
  EXPECT_EQ(AudioMixer::voiceCount(), 0);
}

TEST_F(AudioMixerTest, VoicesAddUpAndClip) {
  for (int i = 0; i < 4; ++i) AudioMixer::Play("ramp.wav", 1, 1, false);
  // The last two sums would be 1.2 and 1.6 and are held at 1.
  ExpectSamples(Left(4), {0.4f, 0.8f, 1.0f, 1.0f});
}

TEST_F(AudioMixerTest, AFileThatDoesNotDecodePlaysNothing) {
  EXPECT_EQ(AudioMixer::Play("missing.wav", 1, 1, false), 0);
  AudioMixer::Close();
  EXPECT_EQ(AudioMixer::Play("ramp.wav", 1, 1, false), 0) << "no device, no voice";
}

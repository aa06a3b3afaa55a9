// The volume control over a fake mixer (settable range, levels and channels), the master volume
// fraction over it, and the inert control of a machine without a sound card.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "CLinuxVolumeControl.h"
#include "CMasterAudioVolume.h"

namespace {

// What a fake mixer holds; shared with the test after the control took the mixer.
struct MixerState {
    bool hasMaster = true;
    bool hasPlaybackVolume = true;
    bool mono = false;
    long minimum = 0;
    long maximum = 65536;
    std::map<int, long> levels = {{0, 0}, {1, 0}};  // present channels and their levels
    int setCalls = 0;
};

class FakeMixer : public IAlsaMixer {
public:
    explicit FakeMixer(std::shared_ptr<MixerState> state) : m_state(std::move(state)) {}
    bool FindElement(const char* name, unsigned index) override
    {
        m_found = m_state->hasMaster && std::string(name) == "Master" && index == 0;
        return m_found;
    }
    bool GetPlaybackVolumeRange(long& minimum, long& maximum) override
    {
        if (!m_found)
            return false;
        minimum = m_state->minimum;
        maximum = m_state->maximum;
        return true;
    }
    bool IsPlaybackMono() override { return m_found && m_state->mono; }
    bool HasPlaybackChannel(int channel) override { return m_found && m_state->levels.count(channel); }
    bool HasPlaybackVolume() override { return m_found && m_state->hasPlaybackVolume; }
    bool GetPlaybackVolume(int channel, long& level) override
    {
        if (!m_found || !m_state->levels.count(channel))
            return false;
        level = m_state->levels[channel];
        return true;
    }
    bool SetPlaybackVolume(int channel, long level) override
    {
        ++m_state->setCalls;
        if (!m_found || !m_state->levels.count(channel))
            return false;
        m_state->levels[channel] = level;
        return true;
    }

private:
    std::shared_ptr<MixerState> m_state;
    bool m_found = false;
};

struct Fixture {
    std::shared_ptr<MixerState> state = std::make_shared<MixerState>();
    std::unique_ptr<CLinuxVolumeControl> MakeControl()
    {
        return std::make_unique<CLinuxVolumeControl>(std::make_unique<FakeMixer>(state));
    }
};

TEST(VolumeScale, InterfaceVolumeMapsToTheMixerRangeAndBack)
{
    Fixture f;
    auto control = f.MakeControl();
    EXPECT_DOUBLE_EQ(control->GetConversionFactor(), 655.36);
    ASSERT_TRUE(control->SetVolume(50));
    EXPECT_EQ(f.state->levels[0], 32768);
    EXPECT_EQ(f.state->levels[1], 32768);
    EXPECT_EQ(control->GetVolume(), 50);

    // Both directions truncate, so a level between two steps reads as the lower one.
    const struct {
        long volume;
        long level;
        long readBack;
    } cases[] = {{0, 0, 0}, {1, 655, 0}, {33, 21626, 32}, {99, 64880, 98}, {100, 65536, 100}};
    for (const auto& c : cases) {
        ASSERT_TRUE(control->SetVolume(c.volume)) << c.volume;
        EXPECT_EQ(f.state->levels[0], c.level) << c.volume;
        EXPECT_EQ(control->ConvertInterfaceToLinuxVol(c.volume), c.level);
        EXPECT_EQ(control->GetVolume(), c.readBack) << c.volume;
    }
    EXPECT_EQ(control->GetMaxVolume(), 100);
    EXPECT_EQ(control->GetMinVolume(), 0);
}

TEST(VolumeScale, VolumesOutsideZeroToHundredChangeNothing)
{
    Fixture f;
    auto control = f.MakeControl();
    ASSERT_TRUE(control->SetVolume(40));
    const long before = f.state->levels[0];
    for (long volume : {101L, -1L, 1000L, -100000L})
        EXPECT_FALSE(control->SetVolume(volume)) << volume;
    EXPECT_EQ(f.state->levels[0], before);
}

TEST(VolumeScale, LinuxLevelsOutsideTheRangeAreRefused)
{
    Fixture f;
    f.state->minimum = 10;
    f.state->maximum = 200;
    auto control = f.MakeControl();
    long minimum = 0, maximum = 0;
    control->GetLinuxRange(minimum, maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 200);
    EXPECT_FALSE(control->SetLinuxVolume(9));
    EXPECT_FALSE(control->SetLinuxVolume(201));
    EXPECT_TRUE(control->SetLinuxVolume(10));
    EXPECT_EQ(control->GetLinuxVolume(), 10);
    // Interface volume 1 gives level 2, below the minimum.
    EXPECT_FALSE(control->SetVolume(1));
}

TEST(VolumeChannels, EveryPresentChannelIsSetAndMonoSkipsFrontRight)
{
    const struct {
        const char* name;
        bool mono;
        std::map<int, long> channels;
        std::map<int, long> expected;
    } cases[] = {
        {"stereo", false, {{0, 0}, {1, 0}}, {{0, 500}, {1, 500}}},
        {"mono", true, {{0, 0}, {1, 0}}, {{0, 500}, {1, 0}}},
        {"surround", false,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
         {{0, 500}, {1, 500}, {2, 500}, {3, 500}, {4, 500}, {5, 500}, {6, 500}, {7, 500}, {8, 500}}},
        {"centre and woofer", false, {{0, 0}, {1, 0}, {4, 0}, {5, 0}}, {{0, 500}, {1, 500}, {4, 500}, {5, 500}}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.state->mono = c.mono;
        f.state->maximum = 1000;
        f.state->levels = c.channels;
        auto control = f.MakeControl();
        ASSERT_TRUE(control->SetVolume(50)) << c.name;
        EXPECT_EQ(f.state->levels, c.expected) << c.name;
    }
}

TEST(VolumeMute, MuteTwiceReturnsToTheLevelBefore)
{
    Fixture f;
    auto control = f.MakeControl();
    ASSERT_TRUE(control->SetVolume(70));
    const long before = f.state->levels[0];
    EXPECT_FALSE(control->IsMuted());
    EXPECT_TRUE(control->Mute());
    EXPECT_TRUE(control->IsMuted());
    EXPECT_EQ(f.state->levels[0], 0);
    EXPECT_TRUE(control->Mute());
    EXPECT_FALSE(control->IsMuted());
    EXPECT_EQ(f.state->levels[0], before);
}

TEST(VolumeMute, UnmutingAControlNeverMutedGoesToTheMiddleOfTheRange)
{
    const struct {
        long minimum, maximum, expected;
    } cases[] = {{0, 65536, 32768}, {0, 31, 15}, {10, 20, 15}, {-40, 0, -20}, {5, 5, 5}};
    for (const auto& c : cases) {
        Fixture f;
        f.state->minimum = c.minimum;
        f.state->maximum = c.maximum;
        f.state->levels = {{0, c.minimum}, {1, c.minimum}};
        auto control = f.MakeControl();
        EXPECT_TRUE(control->IsMuted());
        EXPECT_TRUE(control->Mute());
        EXPECT_EQ(f.state->levels[0], c.expected) << c.minimum << ".." << c.maximum;
    }
}

// Volume, mute and conversions of a control that has no mixer, no "Master" element, or an element
// without a playback volume.
TEST(VolumeWithoutMixer, EveryOperationFailsAndNothingIsSet)
{
    const struct {
        const char* name;
        bool mixer;
        bool master;
        bool playbackVolume;
        bool muteAnswers;  // Mute reports true once the mixer is open
    } cases[] = {
        {"no sound card", false, false, false, false},
        {"no Master element", true, false, false, true},
        {"no playback volume", true, true, false, true},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.state->hasMaster = c.master;
        f.state->hasPlaybackVolume = c.playbackVolume;
        auto control = c.mixer ? f.MakeControl() : std::make_unique<CLinuxVolumeControl>(nullptr);
        EXPECT_EQ(control->GetVolume(), -1) << c.name;
        EXPECT_FALSE(control->SetVolume(50)) << c.name;
        EXPECT_FALSE(control->IsMuted()) << c.name;
        EXPECT_EQ(control->Mute(), c.muteAnswers) << c.name;
        EXPECT_EQ(control->GetLinuxVolume(), -1) << c.name;
        EXPECT_FALSE(control->SetLinuxVolume(0)) << c.name;
        if (!c.master) {
            long minimum = 0, maximum = 0;
            control->GetLinuxRange(minimum, maximum);
            EXPECT_EQ(minimum, -1);
            EXPECT_EQ(maximum, -1);
            EXPECT_EQ(control->GetConversionFactor(), -1.0) << c.name;
            EXPECT_EQ(control->ConvertInterfaceToLinuxVol(10), -1) << c.name;
            EXPECT_EQ(control->ConvertLinuxToInterfaceVol(10), -1) << c.name;
        }
        EXPECT_EQ(f.state->setCalls, 0) << c.name;
    }
}

TEST(VolumeWithoutMixer, AZeroMaximumGivesNoVolumeRatherThanADivisionByZero)
{
    Fixture f;
    f.state->minimum = -100;
    f.state->maximum = 0;
    f.state->levels = {{0, -50}, {1, -50}};
    auto control = f.MakeControl();
    EXPECT_EQ(control->GetVolume(), -1);
}

// --- master volume fraction ---

TEST(MasterVolume, FractionsAreClampedAndScaledByTheControlsMaximum)
{
    Fixture f;
    CMasterAudioVolume master(boost::shared_ptr<IVolumeControl>(f.MakeControl().release()));
    const struct {
        float set;
        long level;
        double read;
    } cases[] = {{1.5f, 65536, 1.0}, {0.5f, 32768, 0.5}, {-0.2f, 0, 0.0}, {0.25f, 16384, 0.25}, {1.0f, 65536, 1.0}};
    for (const auto& c : cases) {
        master.SetVolume(c.set);
        EXPECT_EQ(f.state->levels[0], c.level) << c.set;
        EXPECT_DOUBLE_EQ(master.GetVolume(), c.read) << c.set;
    }
}

TEST(MasterVolume, WithoutAUsableControlTheVolumeIsZero)
{
    CMasterAudioVolume none{boost::shared_ptr<IVolumeControl>()};
    EXPECT_EQ(none.GetVolume(), 0.0);
    none.SetVolume(0.5f);

    CMasterAudioVolume noCard(boost::shared_ptr<IVolumeControl>(new CLinuxVolumeControl(nullptr)));
    noCard.SetVolume(0.5f);
    EXPECT_EQ(noCard.GetVolume(), 0.0);
}

TEST(MasterVolume, TheDefaultControlIsMadeByTheFactoryAndWorksWithOrWithoutACard)
{
    CMasterAudioVolume master;
    const double volume = master.GetVolume();
    EXPECT_GE(volume, 0.0);
    EXPECT_LE(volume, 1.0);
    EXPECT_TRUE(dynamic_cast<CLinuxVolumeControl*>(CMasterAudioVolume::CreateVolumeControl().get()) != nullptr);
}

}  // namespace

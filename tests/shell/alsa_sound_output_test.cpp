// AlsaSoundOutput played into ALSA's file plugin, and the RIFF reader given good and bad images.
#include "shell/alsa_sound_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace pamuri {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF wants; bits above the sixteenth are dropped. 22050 is 0x5622 and becomes
// 22 56.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so 22050 becomes 22 56 00 00.
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so a short tag needs its padding space,
// as in "fmt ".
void putTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// One chunk; declaredSize stands in for the body's real size when a test wants it to lie.
void putChunk(Bytes& out, const char* tag, const Bytes& body, std::int64_t declaredSize = -1) {
    putTag(out, tag);
    // A negative declaredSize means the real size. The parameter has 64 bits so that a lie such as
    // 0xFFFFFFF0 stays positive and is written as given.
    put32(out, static_cast<std::uint32_t>(declaredSize < 0 ? body.size() : declaredSize));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The padding byte is not counted in the size: a body of 3
    // bytes declares 3 and takes 4.
    if (body.size() % 2 == 1) out.push_back(0);
}

// Gives an 18-byte body by default, ending in an extra size of zero; any extra other than 2 gives
// the plain 16-byte form.
Bytes fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
              std::uint16_t extra = 2) {
    Bytes body;
    // Bytes in one frame: 2 channels of 16 bits give 4. The division rounds down, so one channel
    // of 4 bits gives 0 and one of 12 bits gives 1.
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * align);
    put16(body, align);
    put16(body, bits);
    if (extra == 2) put16(body, 0);  // extra size
    return body;
}

// "RIFF" <size> "WAVE" around the given chunks.
Bytes riff(const Bytes& chunks) {
    Bytes out;
    putTag(out, "RIFF");
    // Counts "WAVE" and the chunks but not the 8 bytes before them. It uses the bytes really
    // there, so a chunk that lies about its size leaves this field true.
    put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    putTag(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// Starts 3, 10, 17 and wraps past 255. As 7 is odd, no value repeats within 256 bytes, so lost or
// shifted bytes show up in a comparison.
Bytes ramp(std::size_t count) {
    Bytes samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return samples;
}

// The game's own layout: 8-bit mono at 22050 samples/s with a "fact" chunk.
Bytes gameWave(const Bytes& samples) {
    Bytes chunks;
    putChunk(chunks, "fmt ", fmtBody(1, 1, 22050, 8));
    Bytes fact;
    // One byte is one sample in 8-bit mono, so the byte count serves as the sample count.
    put32(fact, static_cast<std::uint32_t>(samples.size()));
    putChunk(chunks, "fact", fact);
    putChunk(chunks, "data", samples);
    return riff(chunks);
}

// Every test in this suite plays into a file: the default device of the ALSA configuration
// written here is the file plugin over the null device.
class AlsaSoundOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("pamuri-alsa-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        out_ = dir_ / "out.raw";
        const fs::path config = dir_ / "asound.conf";
        // The stream is a temporary, so the configuration is flushed and closed at the end of this
        // statement, before ALSA is pointed at it.
        std::ofstream(config) << "pcm.null { type null }\n"
                              << "pcm.!default {\n"
                              << "    type file\n"
                              << "    slave.pcm \"null\"\n"
                              << "    file \"" << out_.string() << "\"\n"
                              << "    format \"raw\"\n"
                              << "}\n";
        ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }

    static void TearDownTestSuite() {
        ::unsetenv("ALSA_CONFIG_PATH");
        fs::remove_all(dir_);
    }

    // With the old output gone, a file found later proves that the device was opened during this
    // test.
    void SetUp() override { fs::remove(out_); }

    // What reached the device, or nothing when the device was never opened.
    static std::optional<Bytes> played() {
        // A missing file and an empty one give different results: nothing when the device was not
        // opened, an empty vector when it was opened but got no frames.
        std::ifstream in(out_, std::ios::binary);
        if (!in) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    static inline fs::path dir_;
    static inline fs::path out_;
    // Made anew for each test but shared by all the cases a test loops over, so play must work
    // repeatedly on one object.
    AlsaSoundOutput output_;
};

struct PlayableCase {
    const char* name;
    Bytes wave;
    Bytes expected;  // the frames the device must get
};

std::vector<PlayableCase> playableCases() {
    std::vector<PlayableCase> cases;
    const Bytes samples = ramp(2000);
    cases.push_back({"GameLayout", gameWave(samples), samples});

    // 16-bit stereo with no "fact", an odd-sized chunk before "data" and half a frame at the end.
    Bytes chunks;
    putChunk(chunks, "fmt ", fmtBody(1, 2, 44100, 16, 0));
    // Three bytes and one of padding: a reader that forgets the padding looks for the "data" tag
    // one byte too early.
    putChunk(chunks, "LIST", Bytes{'a', 'b', 'c'});
    // 1202 bytes at 4 bytes a frame are 300 whole frames and 2 bytes over, which must not reach
    // the device.
    const Bytes stereo = ramp(4 * 300 + 2);
    putChunk(chunks, "data", stereo);
    cases.push_back({"StereoSixteenBitAfterOddChunk", riff(chunks), Bytes(stereo.begin(), stereo.end() - 2)});

    // "data" before "fmt " still plays.
    Bytes reversed;
    putChunk(reversed, "data", samples);
    putChunk(reversed, "fmt ", fmtBody(1, 1, 11025, 8));
    cases.push_back({"DataBeforeFormat", riff(reversed), samples});
    return cases;
}

TEST_F(AlsaSoundOutputTest, PlaysExactlyTheFramesOfTheDataChunk) {
    for (const PlayableCase& c : playableCases()) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case has to clear the last one's output
        // itself.
        fs::remove(out_);
        ASSERT_TRUE(parseWaveImage(c.wave).has_value());
        // The output is read as soon as play returns, so play must have delivered every frame by
        // then.
        output_.play(c.wave);
        const auto bytes = played();
        ASSERT_TRUE(bytes.has_value()) << "the device was never opened";
        EXPECT_EQ(*bytes, c.expected);
    }
}

TEST_F(AlsaSoundOutputTest, ReadsTheFormatOfTheGameLayout) {
    const auto image = parseWaveImage(gameWave(ramp(10)));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->channels, 1);
    EXPECT_EQ(image->sampleRate, 22050u);
    EXPECT_EQ(image->bitsPerSample, 8);
    EXPECT_EQ(image->frameCount(), 10u);
}

struct MalformedCase {
    const char* name;
    Bytes wave;
};

std::vector<MalformedCase> malformedCases() {
    std::vector<MalformedCase> cases;
    const Bytes good = gameWave(ramp(100));
    const Bytes fmt = fmtBody(1, 1, 22050, 8);
    // Lets each case below write its own chunks and puts a correct RIFF header around them, so the
    // fault lies in the chunks alone.
    auto withChunks = [](auto build) {
        Bytes chunks;
        build(chunks);
        return riff(chunks);
    };

    cases.push_back({"Empty", {}});
    cases.push_back({"OnlyTheRiffTag", Bytes{'R', 'I', 'F', 'F'}});
    // The data chunk still declares 100 bytes, but only 60 are left.
    cases.push_back({"TruncatedInTheData", Bytes(good.begin(), good.end() - 40)});
    // The format's body starts at byte 20, so a cut at 30 leaves 10 of its 18 bytes.
    cases.push_back({"TruncatedInTheHeaders", Bytes(good.begin(), good.begin() + 30)});
    Bytes notWave = good;
    // Byte 8 is the first letter of "WAVE", after the "RIFF" tag and the size.
    notWave[8] = 'A';
    cases.push_back({"FormIsNotWave", notWave});
    cases.push_back({"NoDataChunk", withChunks([&](Bytes& c) { putChunk(c, "fmt ", fmt); })});
    cases.push_back({"NoFormatChunk", withChunks([](Bytes& c) { putChunk(c, "data", ramp(100)); })});
    cases.push_back({"FormatSizeLiesLarge", withChunks([&](Bytes& c) {
                         // The whole image has 146 bytes, so a chunk of 5000 runs past its end.
                         putChunk(c, "fmt ", fmt, 5000);
                         putChunk(c, "data", ramp(100));
                     })});
    cases.push_back({"FormatSizeLiesSmall", withChunks([&](Bytes& c) {
                         // The chunk declares its true 8 bytes, but they hold only the tag,
                         // channels and rate; block align and bits are missing.
                         putChunk(c, "fmt ", Bytes(fmt.begin(), fmt.begin() + 8));
                         putChunk(c, "data", ramp(100));
                     })});
    cases.push_back({"DataSizeLies", withChunks([&](Bytes& c) {
                         putChunk(c, "fmt ", fmt);
                         // The data starts at byte 46; adding this size in 32 bits would wrap
                         // round to 30, which looks like a place inside the image.
                         putChunk(c, "data", ramp(100), 0xFFFFFFF0);
                     })});
    const struct {
        const char* name;
        std::uint16_t tag, channels;
        std::uint32_t rate;
        std::uint16_t bits;
    } formats[] = {
        {"CompressedFormat", 2, 1, 22050, 4},
        {"FloatFormat", 3, 1, 22050, 32},
        {"NoChannels", 1, 0, 22050, 8},
        {"TwelveBits", 1, 1, 22050, 12},
        {"NoRate", 1, 1, 0, 8},
    };
    // fmtBody works out byte rate and block align from the same values, and the data chunk is
    // sound, so only the format itself can be the reason to refuse.
    for (const auto& f : formats)
        cases.push_back({f.name, withChunks([&](Bytes& c) {
                             putChunk(c, "fmt ", fmtBody(f.tag, f.channels, f.rate, f.bits));
                             putChunk(c, "data", ramp(100));
                         })});
    Bytes badAlign = fmt;
    // Block align follows tag, channels, rate and byte rate, 2 + 2 + 4 + 4 bytes, so its low byte
    // is at 12; the right value here is 1.
    badAlign[12] = 3;  // block align that no frame of 8-bit mono has
    cases.push_back({"BlockAlignDisagrees", withChunks([&](Bytes& c) {
                         putChunk(c, "fmt ", badAlign);
                         putChunk(c, "data", ramp(100));
                     })});
    return cases;
}

TEST_F(AlsaSoundOutputTest, MalformedImagePlaysNothing) {
    for (const MalformedCase& c : malformedCases()) {
        SCOPED_TRACE(c.name);
        fs::remove(out_);
        EXPECT_FALSE(parseWaveImage(c.wave).has_value());
        // play is given the bad image directly, so it has to refuse by itself and before it opens
        // the device.
        output_.play(c.wave);
        EXPECT_FALSE(played().has_value()) << "the device was opened";
    }
}

TEST_F(AlsaSoundOutputTest, EmptyDataChunkPlaysNothing) {
    // The headers are well formed and the data size is 0; with no frame to play, the device must
    // stay closed.
    output_.play(gameWave({}));
    EXPECT_FALSE(played().has_value());
}

TEST_F(AlsaSoundOutputTest, MissingDeviceReturnsQuietly) {
    // This configuration replaces the suite's for one call and is put back before the checks, so
    // tests that run later still play into the file.
    const fs::path config = dir_ / "no-device.conf";
    // Names a card that is not there, which libasound would report on standard error.
    std::ofstream(config) << "pcm.!default { type hw card \"nosuchcard\" }\n";
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    ::testing::internal::CaptureStderr();
    output_.play(gameWave(ramp(100)));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ::setenv("ALSA_CONFIG_PATH", (dir_ / "asound.conf").c_str(), 1);
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(played().has_value());
}

}  // namespace
}  // namespace pamuri

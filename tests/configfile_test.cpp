/*
 * Exercises the configuration file layer from the bytes up: the CRC-16 helper, the packet check
 * codes, the header check, the TConfig packet reader, and then TConfigSetting loading and saving
 * whole kinds through .dat/.bck file pairs. Header and Packet build file bytes field by field, so
 * the expectations do not rest on the encoder being checked. FileTest gives each test a store
 * built from the Defaults table, bound to a Vars instance and reading the fixture's now as its
 * clock. The writer seams replace members of the global ConfigWriter to record the write order,
 * fill a disk or fail a close, and SetUp and TearDown put DefaultConfigWriter back so no seam
 * leaks into the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config_tempdir.h"
#include "configsetting.h"
#include "crc16.h"
#include "config_check.h"
#include "file_io.h"
#include "settingvars.h"

namespace {
typedef std::vector<uint8_t> Bytes;

// Opening for reading is the only check, so an unreadable file also counts as absent.
bool Exists(const std::string& name) { return std::ifstream(name).good(); }

// A header written field by field, independent of the encoder.
Bytes Header(uint32_t type, uint32_t length = 64, uint32_t version = 1) {
    // Sized to the stated length but at least 8, then grown to 64 below, so every field up to the
    // CRC at offset 60 fits even when the stated length is shorter.
    Bytes h(std::max<uint32_t>(length, 8), 0);
    if (h.size() < 64) h.resize(64);
    // After the magic come little-endian fields: length at 4, a fixed 1 at 8, version at 12 and
    // the kind type at 16, the same order LayoutByteForByte finds in a saved file.
    memcpy(h.data(), "ConF", 4);
    CfgPut32(&h[4], length);
    CfgPut32(&h[8], 1);
    CfgPut32(&h[12], version);
    CfgPut32(&h[16], type);
    // The CRC covers all but the last four bytes of the stated length and is taken while offset 60
    // is still zero: for 64 it covers bytes 0 to 59, for 1024 bytes 0 to 1019, which include the
    // CRC field itself. The length >= 8 guard keeps length - 4 from wrapping around.
    if (length >= 8 && length <= h.size()) CfgPut16(&h[60], SetupSectCRC16(h.data(), length - 4));
    // Only a stated length from 8 up to below the buffer size truncates, which also drops the CRC
    // written above; 1024 keeps the whole buffer.
    if (length < h.size() && length >= 8) h.resize(length);
    return h;
}
// A packet is 18 bytes longer than its data: a 14-byte head, a 2-byte head CRC, the data, and a
// 2-byte CRC over everything before it, as LayoutByteForByte checks; three data bytes give 21
// bytes.
Bytes Packet(uint16_t ssid, uint16_t par, const Bytes& data, uint32_t time = 1) {
    Bytes p(data.size() + 18);
    // Zero-initialised so no head field is left uninitialised before BuildSetupSectPacket encodes
    // it.
    SetupSectPacket h = {};
    h.SSID = ssid;
    h.Par = par;
    // The data length goes into a 16-bit field; the data used here stays far below 65536 bytes.
    h.length = static_cast<uint16_t>(data.size());
    h.time = time;
    BuildSetupSectPacket(&h, data.data(), p.data());
    return p;
}
// Takes the left operand by value and appends to that copy, so Header(...) + Packet(...) + ...
// lays the parts end to end without changing any operand.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only the first two bytes are given; aggregate initialisation zeroes the other 30.
const uint8_t D4001[32] = {0x40, 0x01};
const uint8_t D4002[4] = {2, 2, 2, 2};
const uint8_t D4003[8] = {3, 3, 3, 3, 3, 3, 3, 3};
const uint8_t D1000[8] = {0x10};
const uint8_t D2006[4] = {0x20, 0x06};
// Each row is SSID, Par, default data and length, and the all-zero row ends the table. The loads
// and saves below treat the 0x4xxx rows as setup items, 0x1000/0x300 as a statistic item and
// 0x2006 as a runtime item.
const TSettingDefault Defaults[] = {
    {0x4001, 0, D4001, 32}, {0x4002, 0, D4002, 4},   {0x4003, 0, D4003, 8},
    {0x1000, 0x300, D1000, 8}, {0x2006, 0, D2006, 4}, {0, 0, nullptr, 0},
};

// Program variables bound to every default row.
struct Vars {
    // Each array has the length of its default row, so a bound variable and its item always have
    // the same size.
    uint8_t s4001[32], s4002[4], s4003[8], s1000[8], s2006[4];
    // ASSERT_EQ inside a void helper only leaves Bind; the calling test goes on and shows the lost
    // binding later as wrong values.
    void Bind(TConfigSetting& st) {
        ASSERT_EQ(st.SSAPIRegisterLocalData(0x4001, 0, s4001, 32), 0);
        ASSERT_EQ(st.SSAPIRegisterLocalData(0x4002, 0, s4002, 4), 0);
        ASSERT_EQ(st.SSAPIRegisterLocalData(0x4003, 0, s4003, 8), 0);
        ASSERT_EQ(st.SSAPIRegisterLocalData(0x1000, 0x300, s1000, 8), 0);
        ASSERT_EQ(st.SSAPIRegisterLocalData(0x2006, 0, s2006, 4), 0);
    }
    // Only the first two bytes change, to v and v + 1 (wrapping past 0xFF), which already differs
    // from each default's first two bytes; the other bytes keep what they held, defaults from a
    // load or zeros from Vars b = {}.
    void Fill(uint8_t v) {
        for (uint8_t* p : {s4001, s4002, s4003, s1000, s2006}) p[0] = v, p[1] = static_cast<uint8_t>(v + 1);
    }
};
// The same five (SSID, Par) pairs as the Defaults rows, in table order, for loops over every item.
const uint16_t Keys[][2] = {{0x4001, 0}, {0x4002, 0}, {0x4003, 0}, {0x1000, 0x300}, {0x2006, 0}};

class FileTest : public ::testing::Test {
protected:
    // ConfigWriter is global, so it is reset both before and after each test.
    void SetUp() override { ConfigWriter = DefaultConfigWriter; }
    void TearDown() override { ConfigWriter = DefaultConfigWriter; }
    // The clock lambda reads now at each call, so a test moves the store's time by changing now;
    // with vars null no program variable is bound.
    std::unique_ptr<TConfigSetting> NewStore(Vars* vars) {
        std::unique_ptr<TConfigSetting> st(new TConfigSetting(Defaults));
        st->SetClock([this] { return now; });
        if (vars) vars->Bind(*st);
        return st;
    }
    // Stores every variable and saves all kinds: nothing is left at its default.
    void StoreAll(TConfigSetting& st) {
        // After this every item counts as set rather than defaulted, so the next save writes all
        // of them.
        for (auto& k : Keys) ASSERT_EQ(st.StoreItem(k[0], k[1]), 0);
    }
    // A store loaded from no files, every variable set to fill and saved in all kinds.
    std::unique_ptr<TConfigSetting> SavedStore(Vars* a, uint8_t fill) {
        // Prefix "", mask 31, reload flag 0; used at the start of a test, when no file exists yet,
        // so every item begins at its default. a must not be null, since Fill writes through it.
        auto st = NewStore(a);
        EXPECT_EQ(st->LoadConfig("", 31, 0), 0);
        a->Fill(fill);
        StoreAll(*st);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(st->SaveConfig("", 31), 0);
        return st;
    }
    // FetchItem answers 1 for an item still at its default and 0 for one read from a file, as
    // RoundTripThroughTheFiles shows; the hex SSID names the failing key.
    void ExpectFetched(TConfigSetting& st, int result) {
        for (auto& k : Keys) EXPECT_EQ(st.FetchItem(k[0], k[1]), result) << std::hex << k[0];
    }

    ConfigTempDir dir;
    // A fixed start time; tests add seconds to age a lock or to give packets and headers distinct
    // times.
    uint32_t now = 0x5F000000;
};

// ---- writer seams ----
std::vector<std::string> written;
size_t RecordWrite(const char* target, int fd, const void* d, size_t n) {
    if (written.empty() || written.back() != target) written.push_back(target);
    // Still writes the bytes, so a recorded save leaves real files behind.
    return WriteFully(fd, d, n);
}
size_t budget = 0;  // bytes a "disk" still takes
// Accepts at most the remaining budget and reports the short count; once the budget is zero each
// write reports 0. With a budget of 50 and a 64-byte header, the first file already comes up
// short.
size_t FullDiskWrite(const char*, int fd, const void* d, size_t n) {
    size_t take = std::min(n, budget);
    budget -= take;
    return WriteFully(fd, d, take);
}
// Fails every write whose target name contains ".bck" and passes the rest through.
size_t BackupFullWrite(const char* target, int fd, const void* d, size_t n) {
    return strstr(target, ".bck") ? 0 : WriteFully(fd, d, n);
}
// Closes the descriptor so nothing leaks, but reports failure.
int FailingClose(const char*, int fd) {
    close(fd);
    return -1;
}
}  // namespace

// The nine ASCII digits must give a fixed check value, zero bytes give 0, and a null pointer with
// a length gives 0xFFFF.
TEST(Crc16, CheckValues) {
    EXPECT_EQ(SetupSectCRC16("123456789", 9), 0xBB3D);
    EXPECT_EQ(SetupSectCRC16("", 0), 0);
    EXPECT_EQ(SetupSectCRC16(nullptr, 4), 0xFFFF);
}

TEST(Packet, CheckCodes) {
    // Three data bytes make a 21-byte packet: head bytes 0 to 13, head CRC at 14, data at 16 to
    // 18, data CRC at 19.
    Bytes p = Packet(0x4002, 7, {1, 2, 3});
    // A last argument of 0 checks the whole packet and needs all 21 bytes; 1 checks only the head
    // and its CRC, so 16 bytes suffice and 15 do not.
    EXPECT_EQ(SetupSectCheckCRCPacket(p.data(), 21, 0), 0);
    EXPECT_EQ(SetupSectCheckCRCPacket(p.data(), 16, 1), 0);
    EXPECT_EQ(SetupSectCheckCRCPacket(p.data(), 15, 1), -1);
    EXPECT_EQ(SetupSectCheckCRCPacket(p.data(), 20, 0), -1);
    // A null buffer gives -1, like a too-short one.
    EXPECT_EQ(SetupSectCheckCRCPacket(nullptr, 21, 0), -1);
    Bytes bad = p;
    bad[17] ^= 1;  // data
    // Byte 17 is data, outside the head CRC: the head check still passes and only the whole check
    // reports -5.
    EXPECT_EQ(SetupSectCheckCRCPacket(bad.data(), 21, 1), 0);
    EXPECT_EQ(SetupSectCheckCRCPacket(bad.data(), 21, 0), -5);
    bad = p;
    bad[4] ^= 1;  // Par
    // Byte 4 is the low byte of Par, inside the head, so even the head check reports the CRC
    // mismatch.
    EXPECT_EQ(SetupSectCheckCRCPacket(bad.data(), 21, 1), -5);
    bad = p;
    bad[0] = 0xFE;
    // Changing byte 0 gives -2 rather than a CRC error, so the first head bytes are checked before
    // any CRC.
    EXPECT_EQ(SetupSectCheckCRCPacket(bad.data(), 21, 1), -2);
}

TEST_F(FileTest, LayoutByteForByte) {
    auto st = NewStore(nullptr);
    // No file exists, so the load starts from defaults and allows the later save.
    ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
    const uint8_t info[16] = {0x44, 0x33, 0x22, 0x11};
    uint8_t back[16];
    // The first four install bytes reappear in the file header at offsets 24 to 27.
    ASSERT_EQ(st->SetSectionData(SsInstallInfo, 0, info, 16), 0);
    ASSERT_EQ(st->GetSectionData(SsInstallInfo, 0, back, 16), 0);  // takes the unit value
    // The packet takes the time of its SetSectionData call, 0x5F000010, seen at bytes 8 to 11 of
    // its head.
    now = 0x5F000010;
    const uint8_t v[4] = {0xA1, 0xB2, 0xC3, 0xD4};
    ASSERT_EQ(st->SetSectionData(0x4002, 0x0105, v, 4), 0);
    // The header instead carries the save time, 0x5F000020, at offsets 20 to 23 as 0x20, 0, 0,
    // 0x5F.
    now = 0x5F000020;
    // Mask 8 saves only the setup kind.
    ASSERT_EQ(st->SaveConfig("", 8), 0);

    Bytes f = FileBytes("setup.dat");
    // 64 header bytes plus one packet of 18 + 4 bytes: the only item set was 0x4002 with Par
    // 0x0105 and four bytes.
    ASSERT_EQ(f.size(), 64u + 22u);  // the defaults are not written
    // Magic, length 64, the fixed 1, version 1, type 0x4000, the save time, then the first four
    // install bytes, all little-endian.
    const uint8_t head[28] = {'C', 'o', 'n', 'F', 64, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                              0, 0, 0, 0x40, 0, 0, 0x20, 0, 0, 0x5F, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(memcmp(f.data(), head, 28), 0);
    for (int i = 28; i < 60; ++i) EXPECT_EQ(f[i], 0) << i;
    // The header CRC at 60 covers bytes 0 to 59, and bytes 62 and 63 stay zero.
    EXPECT_EQ(CfgGet16(&f[60]), SetupSectCRC16(f.data(), 60));
    EXPECT_EQ(CfgGet16(&f[62]), 0);

    const uint8_t* p = &f[64];
    // Two bytes 0xFF, SSID 0x4002, Par 0x0105, length 4, time 0x5F000010, then 1 and 0.
    const uint8_t phead[14] = {0xFF, 0xFF, 0x02, 0x40, 0x05, 0x01, 4, 0, 0x10, 0, 0, 0x5F, 1, 0};
    EXPECT_EQ(memcmp(p, phead, 14), 0);
    EXPECT_EQ(CfgGet16(p + 14), SetupSectCRC16(p, 14));
    EXPECT_EQ(memcmp(p + 16, v, 4), 0);
    EXPECT_EQ(CfgGet16(p + 20), SetupSectCRC16(p, 20));
    // The backup is a byte copy of the .dat, and no temporary file is left beside it.
    EXPECT_EQ(FileBytes("setup.bck"), f);
    EXPECT_EQ(TemporariesIn(".", "setup.dat"), 0);
}

TEST_F(FileTest, HeaderChecks) {
    // A reader with no file of its own; CheckFileHeader opens the name it is given and reports the
    // type it finds.
    TConfig c(nullptr);
    uint32_t type = 0;
    WriteByteFile("ok", Header(SsKindSetup));
    EXPECT_EQ(c.CheckFileHeader("ok", &type), 0);
    // SsKindSetup is read back as type 0x4000.
    EXPECT_EQ(type, 0x4000u);
    // A null name gives -2, a file that does not exist -1.
    EXPECT_EQ(c.CheckFileHeader(nullptr, &type), -2);
    EXPECT_EQ(c.CheckFileHeader("missing", &type), -1);
    WriteByteFile("h", Bytes{'C', 'o', 'n'});
    // Both a 3-byte file and a header cut to 40 bytes give -4: all 64 header bytes must be
    // readable.
    EXPECT_EQ(c.CheckFileHeader("h", &type), -4);
    Bytes cut = Header(SsKindSetup);
    cut.resize(40);
    WriteByteFile("h", cut);
    EXPECT_EQ(c.CheckFileHeader("h", &type), -4);
    Bytes magic = Header(SsKindSetup);
    magic[3] = 'G';
    WriteByteFile("h", magic);
    // A wrong magic gives -10.
    EXPECT_EQ(c.CheckFileHeader("h", &type), -10);
    // Each of these stated lengths gives -11, while 64 and 1024 pass this check. The file is
    // padded to 1100 bytes so a short read is never the reason.
    for (uint32_t len : {0u, 8u, 12u, 63u, 1025u, 0xFFFFFFFFu}) {
        Bytes h = Header(SsKindSetup, 64);
        CfgPut32(&h[4], len);
        h.resize(1100);
        WriteByteFile("h", h);
        EXPECT_EQ(c.CheckFileHeader("h", &type), -11) << len;
    }
    Bytes crc = Header(SsKindSetup);
    // Byte 20 lies in the save-time field, covered by the header CRC, so the check gives -12.
    crc[20] ^= 1;
    WriteByteFile("h", crc);
    EXPECT_EQ(c.CheckFileHeader("h", &type), -12);
    // Version 2 gives -13 once the CRC has passed.
    WriteByteFile("h", Header(SsKindSetup, 64, 2));
    EXPECT_EQ(c.CheckFileHeader("h", &type), -13);
    // A longer header is read whole; its CRC covers all but the last four bytes.
    WriteByteFile("h", Header(SsKindSetup, 1024) + Packet(0x4002, 0, {1, 2, 3, 4}));
    // Header computed this CRC with offset 60 still zero and then stored it there, so the covered
    // bytes no longer match it.
    EXPECT_EQ(c.CheckFileHeader("h", &type), -12);  // offset 60 lies inside the covered bytes
}

TEST_F(FileTest, ReaderCodes) {
    // Two packets after the header: 0x4002 with four bytes, then 0x4003 with Par 1 and one byte.
    WriteByteFile("f", Header(SsKindSetup) + Packet(0x4002, 0, {1, 2, 3, 4}) + Packet(0x4003, 1, {5}));
    TConfig c("f");
    SetupSectPacket h;
    const uint8_t* d = nullptr;
    // Before OpenConfig there is nothing to walk, and the reader answers -1.
    EXPECT_EQ(c.GetNextSection(&h, &d), -1);
    ASSERT_EQ(c.OpenConfig(), 0);
    // GetFirstSection fills the head and points d at the packet's data.
    ASSERT_EQ(c.GetFirstSection(&h, &d), 0);
    EXPECT_EQ(h.SSID, 0x4002);
    EXPECT_EQ(d[3], 4);
    ASSERT_EQ(c.GetNextSection(&h, &d), 0);
    EXPECT_EQ(h.Par, 1);
    // After the last packet the walk answers -4.
    EXPECT_EQ(c.GetNextSection(&h, &d), -4);
    EXPECT_EQ(c.FindSection(0x4003, 1, 1), 0);
    EXPECT_EQ(c.FindSection(0x4003, 1, 2), -2);  // L must match too
    c.CloseConfig();
    // Once closed, FindSection answers -1.
    EXPECT_EQ(c.FindSection(0x4003, 1, 1), -1);
    // GetSection opens the file itself and leaves the reader closed again, as IsOpen shows; a key
    // not in the file gives -2.
    EXPECT_EQ(c.GetSection(0x4003, 1, 1, &d), 0);
    EXPECT_EQ(d[0], 5);
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(c.GetSection(0x4009, 1, 1, &d), -2);

    WriteByteFile("b", Header(SsKindSetup) + Packet(0x4009, 1, {9}));
    ASSERT_EQ(c.OpenConfig(), 0);
    // GetSectionBCK searches another named file, here "b", while c keeps its own file open; a file
    // that does not exist gives -1.
    EXPECT_EQ(c.GetSectionBCK(0x4009, 1, 1, &d, "b"), 0);
    EXPECT_EQ(d[0], 9);
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(c.GetSectionBCK(0x4009, 1, 1, &d, "nothing"), -1);

    // A head claiming more data than a packet holds; a wrong data CRC; a cut packet.
    Bytes longHead = Packet(0x4002, 0, Bytes(4, 0));
    // The length field at offset 6 becomes 3000 and the head CRC is recomputed, so the head passes
    // its own check; 3100 zero bytes follow, enough for the claimed data.
    CfgPut16(&longHead[6], 3000);
    CfgPut16(&longHead[14], SetupSectCRC16(longHead.data(), 14));
    WriteByteFile("f", Header(SsKindSetup) + longHead + Bytes(3100, 0));
    // OpenConfig with a name switches the reader to that file.
    ASSERT_EQ(c.OpenConfig("f"), 0);
    EXPECT_EQ(c.GetFirstSection(&h, &d), -5);
    // PacketState keeps the finer reason of the last failed read: -3 here, -4 after a data CRC
    // mismatch.
    EXPECT_EQ(c.PacketState(), -3);
    Bytes badData = Packet(0x4002, 0, {1, 2, 3, 4});
    // Byte 18 is the third data byte, covered only by the data CRC.
    badData[18] ^= 0x80;
    WriteByteFile("f", Header(SsKindSetup) + badData);
    ASSERT_EQ(c.OpenConfig("f"), 0);
    EXPECT_EQ(c.GetFirstSection(&h, &d), -3);
    EXPECT_EQ(c.PacketState(), -4);
    Bytes cutPacket = Packet(0x4002, 0, {1, 2, 3, 4});
    // 19 bytes hold the head, its CRC and three of the four data bytes, so the file ends inside
    // the packet and the read answers -4, the same code as the end of a file.
    cutPacket.resize(19);
    WriteByteFile("f", Header(SsKindSetup) + cutPacket);
    ASSERT_EQ(c.OpenConfig("f"), 0);
    EXPECT_EQ(c.GetFirstSection(&h, &d), -4);
}

TEST_F(FileTest, RoundTripThroughTheFiles) {
    Vars a;
    auto st = NewStore(&a);
    ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
    // With no file every kind still counts as loaded: LoadedKinds is the full mask 31.
    EXPECT_EQ(st->LoadedKinds(), 31u);
    ExpectFetched(*st, 1);  // no files: defaults
    // The load copied the default into the bound variable: D4002 starts with 2.
    EXPECT_EQ(a.s4002[0], 2);
    a.Fill(0x61);
    StoreAll(*st);
    ASSERT_EQ(st->SaveConfig("", 31), 0);
    // Destroying the first store means the second shares nothing with it but the files.
    st.reset();

    // Zeroed, so equality with a can only come from the files.
    Vars b = {};
    st = NewStore(&b);
    ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
    ExpectFetched(*st, 0);
    // Vars holds only byte arrays, so it has no padding and memcmp compares exactly the five
    // variables.
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(FileBytes("setup.dat"), FileBytes("setup.bck"));
    // checklist.dat is one of the kinds in mask 31.
    EXPECT_EQ(TemporariesIn(".", "checklist.dat"), 0);
}

TEST_F(FileTest, HeaderOnlyFileLoadsAsEmpty) {
    WriteByteFile("setup.dat", Header(SsKindSetup));
    Vars a;
    auto st = NewStore(&a);
    // A header alone is a valid, empty file: the load succeeds and 0x4002 stays at its default, so
    // FetchItem answers 1.
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    EXPECT_EQ(st->FetchItem(0x4002, 0), 1);
    ASSERT_EQ(st->SaveConfig("", 8), 0);
    EXPECT_EQ(FileBytes("setup.dat").size(), 64u);  // defaults are never written
}

TEST_F(FileTest, SaveOrderAndPrefix) {
    Vars a;
    auto st = NewStore(&a);
    ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
    written.clear();
    // Only Write is replaced; the other ConfigWriter members stay the defaults.
    ConfigWriter.Write = RecordWrite;
    // Mask 3 writes the statistic pair before the runtime pair, each .dat before its .bck, even
    // though every item is still at its default.
    ASSERT_EQ(st->SaveConfig("", 3), 0);
    EXPECT_EQ(written, (std::vector<std::string>{"statistic.dat", "statistic.bck", "runtime.dat", "runtime.bck"}));

    a.Fill(0x33);
    StoreAll(*st);
    written.clear();
    // The prefix goes straight in front of each file name with no separator, and the unprefixed
    // files are not touched.
    ASSERT_EQ(st->SaveConfig("demo", 8), 0);
    EXPECT_EQ(written, (std::vector<std::string>{"demosetup.dat", "demosetup.bck"}));
    EXPECT_FALSE(Exists("setup.dat"));

    Vars b = {};
    auto other = NewStore(&b);
    // The same prefix with mask 8 reads demosetup.dat back.
    ASSERT_EQ(other->LoadConfig("demo", 8, 0), 0);
    EXPECT_EQ(other->FetchItem(0x4003, 0), 0);
    EXPECT_EQ(b.s4003[0], 0x33);
    // FetchItem answers -5 for an item of a kind that was not loaded.
    EXPECT_EQ(other->FetchItem(0x2006, 0), -5);  // runtime not loaded
}

TEST_F(FileTest, DamagedDatIsRecoveredFromBck) {
    Vars a;
    auto st = SavedStore(&a, 0x71);
    st.reset();
    Bytes good = FileBytes("setup.dat");
    // The packets lie in index order: 0x4001 (50 bytes) at 64, then 0x4002 at 114.
    Bytes bad = good;
    // 114 + 17 is the second data byte of the 0x4002 packet, whose data starts 16 bytes in, so
    // only the .dat's data CRC breaks.
    bad[114 + 17] ^= 0x10;
    WriteByteFile("setup.dat", bad);

    Vars b = {};
    st = NewStore(&b);
    // The load takes the kind from setup.bck and rewrites setup.dat from it, so both files hold
    // the saved bytes again.
    ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
    ExpectFetched(*st, 0);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(FileBytes("setup.dat"), good);
    EXPECT_EQ(FileBytes("setup.bck"), good);

    // A damaged head whose length runs far past the file is refused, not followed.
    bad = good;
    // The first packet's length field at 64 + 6 becomes 0xFFF0 with its head CRC recomputed, so
    // the head passes its own check.
    CfgPut16(&bad[64 + 6], 0xFFF0);
    CfgPut16(&bad[64 + 14], SetupSectCRC16(&bad[64], 14));
    WriteByteFile("setup.dat", bad);
    Vars c = {};
    st = NewStore(&c);
    // Loading only the setup kind still takes 0x4001 from the backup and rewrites the .dat.
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    EXPECT_EQ(st->FetchItem(0x4001, 0), 0);
    EXPECT_EQ(memcmp(c.s4001, a.s4001, 32), 0);
    EXPECT_EQ(FileBytes("setup.dat"), good);
}

TEST_F(FileTest, FullDiskLeavesTheLastGoodFiles) {
    Vars a;
    auto st = SavedStore(&a, 0x11);
    // Copies of the files as the first save left them; that save made statistic.dat and
    // statistic.bck equal.
    const Bytes dat = FileBytes("setup.dat"), bck = FileBytes("setup.bck"), stat = FileBytes("statistic.dat");

    // New values in memory, so a save that got through would change the files.
    a.Fill(0x22);
    StoreAll(*st);
    ConfigWriter.Write = FullDiskWrite;
    budget = 50;  // the disk fills up inside the first file
    // -4 reports the short write; no file changes and no temporary is left, so a save that breaks
    // part way leaves the last complete files in place.
    EXPECT_EQ(st->SaveConfig("", 31), -4);
    EXPECT_EQ(FileBytes("setup.dat"), dat);
    EXPECT_EQ(FileBytes("setup.bck"), bck);
    EXPECT_EQ(FileBytes("statistic.dat"), stat);
    EXPECT_EQ(FileBytes("statistic.bck"), stat);
    EXPECT_EQ(TemporariesIn(".", "setup.dat"), 0);
    EXPECT_EQ(TemporariesIn(".", "statistic.dat"), 0);

    ConfigWriter.Write = DefaultConfigWriter.Write;
    ConfigWriter.Close = FailingClose;  // the flush at the end fails
    // A failing close counts as a failed write too: -4 and both setup files unchanged.
    EXPECT_EQ(st->SaveConfig("", 8), -4);
    EXPECT_EQ(FileBytes("setup.dat"), dat);
    EXPECT_EQ(FileBytes("setup.bck"), bck);

    ConfigWriter = DefaultConfigWriter;
    ConfigWriter.Write = BackupFullWrite;  // only the backup fails: the new .dat stays
    // The .dat is written and kept while the .bck stays old, and the call still answers -4.
    EXPECT_EQ(st->SaveConfig("", 8), -4);
    EXPECT_NE(FileBytes("setup.dat"), dat);
    EXPECT_EQ(FileBytes("setup.bck"), bck);

    // Another kind failing leaves each kind's backup to its own save.
    ConfigWriter.Write = [](const char* target, int fd, const void* d, size_t n) {
        // Fails every write to a statistic file and passes the others through.
        return strstr(target, "statistic") ? 0 : WriteFully(fd, d, n);
    };
    // Setup saves and its backup catches up with its .dat, while the statistic backup keeps the
    // first save's bytes.
    EXPECT_EQ(st->SaveConfig("", 31), -4);
    EXPECT_EQ(FileBytes("setup.bck"), FileBytes("setup.dat"));
    EXPECT_EQ(FileBytes("statistic.bck"), stat);

    ConfigWriter = DefaultConfigWriter;
    Vars b = {};
    auto again = NewStore(&b);
    // A fresh store loads the newest setup (0x22) and the statistics of the first save (0x11).
    ASSERT_EQ(again->LoadConfig("", 31, 0), 0);
    EXPECT_EQ(again->FetchItem(0x4003, 0), 0);
    EXPECT_EQ(b.s4003[0], 0x22);
    EXPECT_EQ(again->FetchItem(0x1000, 0x300), 0);
    EXPECT_EQ(b.s1000[0], 0x11);  // the statistics were never saved again
}

TEST_F(FileTest, NoKindInjectsAnother) {
    // One setup file holding a setup item, sections with SSIDs 0x6003 and 0x7002, the statistic
    // item 0x1000/0x300, and an unregistered 0x4050 section.
    WriteByteFile("setup.dat", Header(SsKindSetup) + Packet(0x4002, 0, {9, 9, 9, 9}) + Packet(0x6003, 0, Bytes(20, 1)) +
                              Packet(0x1000, 0x300, Bytes(8, 1)) + Packet(0x7002, 0, Bytes(16, 1)) +
                              Packet(0x4050, 3, {1}));
    auto st = NewStore(nullptr);
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    // LocateSection answers 0 for a section held in the store and -5 for one it does not hold.
    EXPECT_EQ(st->LocateSection(0x4002, 0), 0);
    EXPECT_EQ(st->LocateSection(0x4050, 3), 0);  // unregistered sections of the kind are kept
    EXPECT_EQ(st->LocateSection(0x6003, 0), -5);
    EXPECT_EQ(st->LocateSection(0x1000, 0x300), -5);
    EXPECT_EQ(st->LocateSection(0x7002, 0), -5);
    ASSERT_EQ(st->SaveConfig("", 8), 0);
    // The header plus the two kept packets: 18 + 4 bytes for 0x4002 and 18 + 1 for 0x4050.
    EXPECT_EQ(FileBytes("setup.dat").size(), 64u + 22u + 19u);
}

TEST_F(FileTest, OtherLengthInTheFileKeepsTheItemsDefault) {
    // The 0x4002 packet carries six bytes while its item is registered with four; 0x4003 carries
    // its registered eight.
    WriteByteFile("setup.dat", Header(SsKindSetup) + Packet(0x4002, 0, {9, 9, 9, 9, 9, 9}) + Packet(0x4003, 0, Bytes(8, 7)));
    Vars a;
    auto st = NewStore(&a);
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    // A packet of another length is not taken: 0x4002 answers 1 and keeps D4002's bytes, while
    // 0x4003 is read from the file.
    EXPECT_EQ(st->FetchItem(0x4002, 0), 1);
    EXPECT_EQ(memcmp(a.s4002, D4002, 4), 0);
    EXPECT_EQ(st->FetchItem(0x4003, 0), 0);
    EXPECT_EQ(a.s4003[7], 7);
}

TEST_F(FileTest, MaskedReloadRestoresOnlyItsKinds) {
    Vars a;
    auto st = SavedStore(&a, 0x41);
    a.Fill(0x42);  // statistics gathered and a setup value edited since the save
    StoreAll(*st);
    // Reload flag 1 reads setup again though it is already loaded; only setup items go back to the
    // file's 0x41.
    ASSERT_EQ(st->LoadConfig("", 8, 1), 0);
    ExpectFetched(*st, 0);
    EXPECT_EQ(a.s4002[0], 0x41);  // setup restored from its file
    EXPECT_EQ(a.s1000[0], 0x42);  // statistics kept
    EXPECT_EQ(a.s2006[0], 0x42);

    // Without the reload flag a kind already loaded is not read again.
    a.Fill(0x43);
    StoreAll(*st);
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    // FetchItem copies the stored item, which StoreAll set to 0x43, back into the variable and
    // answers 0.
    EXPECT_EQ(st->FetchItem(0x4002, 0), 0);
    EXPECT_EQ(a.s4002[0], 0x43);
}

TEST_F(FileTest, StoreStateAndLocks) {
    auto st = NewStore(nullptr);
    // SaveConfig answers -1 until a load has happened.
    EXPECT_EQ(st->SaveConfig("", 8), -1);  // never loaded
    st->SetProcessId(900);
    // Process 900 takes the write lock at the current time.
    ASSERT_EQ(st->LockWrite(1), 0);
    st->SetProcessId(901);
    // While that lock is fresh another process is refused with -3.
    EXPECT_EQ(st->LoadConfig("", 8, 0), -3);
    EXPECT_FALSE(st->HoldsReadLock());  // given back after the refusal
    now += 6;
    // Six seconds later the lock of 900 no longer blocks the load, and the load returns holding no
    // lock.
    ASSERT_EQ(st->LoadConfig("", 8, 0), 0);
    EXPECT_FALSE(st->HoldsReadLock());
    EXPECT_FALSE(st->HoldsWriteLock());
    // Locks held before the call stay held.
    ASSERT_EQ(st->LockRead(1), 0);
    ASSERT_EQ(st->SaveConfig("", 8), 0);
    EXPECT_TRUE(st->HoldsReadLock());
    EXPECT_FALSE(st->HoldsWriteLock());
    st->SetProcessId(902);
    // Process 902 is refused with -3 while 901 still holds its read lock at the same time.
    EXPECT_EQ(st->SaveConfig("", 8), -3);
}

TEST_F(FileTest, CopyConfigFile) {
    Bytes big(2500);
    // Byte i is i * 7 truncated to eight bits, so shifted or repeated blocks would not compare
    // equal.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    WriteByteFile("src", big);
    // A null name gives -1, a source that does not exist -2, a destination that cannot be created
    // -3.
    EXPECT_EQ(CopyConfigFile(nullptr, "dst"), -1);
    EXPECT_EQ(CopyConfigFile("src", nullptr), -1);
    EXPECT_EQ(CopyConfigFile("nothing", "dst"), -2);
    EXPECT_EQ(CopyConfigFile("src", "no/such/dir"), -3);
    ASSERT_EQ(CopyConfigFile("src", "dst"), 0);
    EXPECT_EQ(FileBytes("dst"), big);
    WriteByteFile("src", {1, 2, 3});
    ConfigWriter.Write = FullDiskWrite;
    budget = 2;
    // Two bytes of budget cut the three-byte copy short: -4, and dst keeps its 2500 old bytes with
    // no temporary left beside it.
    EXPECT_EQ(CopyConfigFile("src", "dst"), -4);
    EXPECT_EQ(FileBytes("dst"), big);
    EXPECT_EQ(TemporariesIn(".", "dst"), 0);
}

// A pair of files that both fail, one of them damaged: the kind is marked, its files are
// never written over until AcceptDamaged, and a whole file of the pair keeps it unmarked.
TEST_F(FileTest, LostPairIsMarkedAndKeptUntilAccepted) {
    Vars a;
    // Saves all kinds with 0x33 and drops the store at once; good is the setup.dat it left.
    SavedStore(&a, 0x33).reset();
    const Bytes good = FileBytes("setup.dat");
    const Bytes packet = Packet(0x4001, 0, Bytes(32, 7));
    const Bytes header = Header(SsKindSetup);
    Bytes flipped = good;
    // A bit flipped in the middle of the file lands in some packet, so a check of that packet
    // fails.
    flipped[good.size() / 2] ^= 0x40;
    // Dropping the last five bytes ends the file inside its last packet.
    const Bytes cut(good.begin(), good.end() - 5);
    // Same size, all 0x5A, so not even the magic matches.
    const Bytes garbage(good.size(), 0x5A);
    struct Row {
        const char* name;
        Bytes dat, bck;  // empty: no file
        bool lost;
    } rows[] = {
        {"Whole", good, good, false},
        {"NoFiles", {}, {}, false},
        {"HeaderOnly", header, {}, false},
        {"DatFlippedBckWhole", flipped, good, false},
        {"DatMissingBckGarbage", {}, garbage, true},
        {"DatGarbage", garbage, {}, true},
        {"DatCutInAPacket", cut, {}, true},
        {"DatFlippedBckFlipped", flipped, flipped, true},
        {"DatMissingBckCutInAHead", {}, header + packet + Bytes(3, 0xFF), true},
    };
    // Rows that are not lost load without a mark: no files, a header alone, or a damaged .dat
    // beside a whole .bck. In the last row three 0xFF bytes after a whole packet end the file
    // inside a head.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both files are removed first, so no row sees the files of the one before.
        remove("setup.dat");
        remove("setup.bck");
        if (!r.dat.empty()) WriteByteFile("setup.dat", r.dat);
        if (!r.bck.empty()) WriteByteFile("setup.bck", r.bck);
        Vars b = {};
        auto st = NewStore(&b);
        ASSERT_EQ(st->LoadConfig("", 31, 0), 0);
        // Bit 8, the setup kind, is the one marked.
        EXPECT_EQ(st->DamagedKinds(), r.lost ? 8u : 0u);
        if (!r.lost) continue;
        // The save answers SaveIncomplete and leaves both setup files as they were, including
        // absent ones, since FileBytes of an absent file equals the empty vector.
        EXPECT_EQ(st->SaveConfig("", 31), SaveIncomplete);
        EXPECT_EQ(FileBytes("setup.dat"), r.dat);
        EXPECT_EQ(FileBytes("setup.bck"), r.bck);
        // CheckConfigFile answers an empty string for a valid file of the given kind, so the other
        // kinds were saved normally.
        EXPECT_EQ(CheckConfigFile("runtime.dat", SsKindRuntime), "") << "the other kinds are written";
        // Accepted: the next save writes, and a reload of the same damage no longer holds it.
        st->AcceptDamaged();
        // After AcceptDamaged, reloading setup with the same damaged files in place no longer
        // marks it, and the save then writes valid setup files.
        ASSERT_EQ(st->LoadConfig("", 8, 1), 0);
        EXPECT_EQ(st->DamagedKinds(), 0u);
        EXPECT_EQ(st->SaveConfig("", 8), 0);
        EXPECT_EQ(CheckConfigFile("setup.dat", SsKindSetup), "");
        EXPECT_EQ(CheckConfigFile("setup.bck", SsKindSetup), "");
    }
}

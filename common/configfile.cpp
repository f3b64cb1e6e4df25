/*
 * Reads and checks configuration files, writes them, and moves their sections into and out of a
 * settings store. Each file is a header with a CRC, followed by section packets that each carry a
 * head CRC and a trailing CRC. TConfig reads a file one packet at a time into a single buffer.
 * GetFirstSection rewinds and checks the header, GetNextSection reads one packet per call, and
 * m_State says whether the buffer holds a checked packet. TConfigOutFile writes through the
 * replaceable ConfigWriter hooks. TConfigSetting loads each kind from a .dat and .bck pair and
 * records damaged and incomplete kinds in bitmasks, which SaveConfig checks before it overwrites
 * files.
 */
#include "configfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "configsetting.h"
#include "crc16.h"
#include "hkutils.h"
#include "readfile.h"

// Entry i belongs to kind mask bit 1u << i; LoadConfig and SaveConfig build the file names
// "<prefix><base>.dat" and ".bck" from it.
const char* const ConfigKindBase[ConfigKindCount] = {"statistic", "runtime", "checklist", "setup", "calib"};

std::string ConfigFileName(const char* prefix, const char* base, const char* extension) {
    // A null prefix or base counts as empty, so prefix "/cfg/", base "setup" and ".dat" give
    // "/cfg/setup.dat"; extension is used as given.
    return std::string(prefix ? prefix : "") + (base ? base : "") + extension;
}

// ---- layouts ----

void EncodeConfigFileHeader(const ConfigFileHeader& h, uint8_t out[ConfigHeaderSize]) {
    // Zeroing first keeps every byte the fields leave unwritten defined before the CRC over bytes
    // 0 to 59 is taken.
    memset(out, 0, ConfigHeaderSize);
    CfgPut32(out + 0, h.magic);
    CfgPut32(out + 4, h.headerLength);
    CfgPut32(out + 8, h.one);
    CfgPut32(out + 12, h.version);
    CfgPut32(out + 16, h.fileType);
    CfgPut32(out + 20, h.time);
    CfgPut32(out + 24, h.unitValue);
    memcpy(out + 28, h.reserved, sizeof h.reserved);
    // The CRC covers every byte before offset 60, so all earlier fields must be in place by now;
    // ReadConfigHeader checks it over length - 4 bytes.
    CfgPut16(out + 60, SetupSectCRC16(out, 60));
    CfgPut16(out + 62, h.zero);
}

// The stored crc is copied as is and not checked here; ReadConfigHeader does that check.
void DecodeConfigFileHeader(const uint8_t in[ConfigHeaderSize], ConfigFileHeader* h) {
    h->magic = CfgGet32(in + 0);
    h->headerLength = CfgGet32(in + 4);
    h->one = CfgGet32(in + 8);
    h->version = CfgGet32(in + 12);
    h->fileType = CfgGet32(in + 16);
    h->time = CfgGet32(in + 20);
    h->unitValue = CfgGet32(in + 24);
    memcpy(h->reserved, in + 28, sizeof h->reserved);
    h->crc = CfgGet16(in + 60);
    h->zero = CfgGet16(in + 62);
}

// The head CRC at offset 14 is written as whatever h holds; CompleteSetupSectHead computes it
// first.
void EncodeSetupSectHead(const SetupSectPacket& h, uint8_t out[SetupSectHeadSize]) {
    CfgPut16(out + 0, h.marker);
    CfgPut16(out + 2, h.SSID);
    CfgPut16(out + 4, h.Par);
    CfgPut16(out + 6, h.length);
    CfgPut32(out + 8, h.time);
    out[12] = h.one;
    out[13] = h.zero;
    CfgPut16(out + 14, h.headCrc);
}

void DecodeSetupSectHead(const uint8_t in[SetupSectHeadSize], SetupSectPacket* h) {
    h->marker = CfgGet16(in + 0);
    h->SSID = CfgGet16(in + 2);
    h->Par = CfgGet16(in + 4);
    h->length = CfgGet16(in + 6);
    h->time = CfgGet32(in + 8);
    h->one = in[12];
    h->zero = in[13];
    h->headCrc = CfgGet16(in + 14);
}

// Encoding before headCrc is set is harmless, because the CRC is taken over bytes 0 to 13 only and
// leaves the old value at 14 and 15 out.
void CompleteSetupSectHead(SetupSectPacket* h) {
    h->marker = SetupSectMarker;
    h->one = 1;
    h->zero = 0;
    uint8_t raw[SetupSectHeadSize];
    EncodeSetupSectHead(*h, raw);
    h->headCrc = SetupSectCRC16(raw, 14);
}

// out needs SetupSectHeadSize + length + 2 bytes; for length 8 the trailing CRC goes at
// SetupSectHeadSize + 8 and covers the head and all data before it.
void BuildSetupSectPacket(SetupSectPacket* h, const uint8_t* data, uint8_t* out) {
    CompleteSetupSectHead(h);
    EncodeSetupSectHead(*h, out);
    if (h->length) memcpy(out + SetupSectHeadSize, data, h->length);
    uint32_t crcAt = SetupSectHeadSize + h->length;
    CfgPut16(out + crcAt, SetupSectCRC16(out, crcAt));
}

// With headOnly set, checks the head CRC at 14 over bytes 0 to 13; otherwise checks the trailing
// CRC after the data. Returns -1 for null or too little data, -2 for a wrong marker and -5 for a
// CRC mismatch.
int SetupSectCheckCRCPacket(const uint8_t* packet, uint32_t available, int headOnly) {
    if (!packet || available < SetupSectHeadSize) return -1;
    if (CfgGet16(packet) != SetupSectMarker) return -2;
    uint32_t crcAt = 14;
    if (!headOnly) {
        crcAt = SetupSectHeadSize + CfgGet16(packet + 6);
        // The two trailing CRC bytes must also lie within available.
        if (available < crcAt + 2) return -1;
    }
    uint16_t stored = CfgGet16(packet + crcAt), computed = SetupSectCRC16(packet, crcAt);
    if (stored != computed) {
        TRACE_ERR("SetupSectCheckCRCPacket: CRC ERROR: crc1 = %04x crc2 = %04x", stored, computed);
        return -5;
    }
    return 0;
}

// ---- reader ----

namespace {
// Reads and checks a file header at the current position.
int ReadConfigHeader(FILE* f, uint32_t* fileType) {
    uint8_t hdr[ConfigHeaderMaxSize];
    // Magic and length come first because length decides how much more to read. Codes: -4 short
    // read, -10 magic, -11 length, -12 CRC, -13 version.
    if (fread(hdr, 1, 8, f) != 8) return -4;
    if (CfgGet32(hdr) != ConfigMagic) return -10;
    uint32_t length = CfgGet32(hdr + 4);
    // Shorter than the fields it must hold, or longer than the buffer: not a header of ours.
    if (length < ConfigHeaderSize || length > ConfigHeaderMaxSize) return -11;
    if (fread(hdr + 8, 1, length - 8, f) != length - 8) return -4;
    // With a length of 64, length - 4 is 60, the same range the writer's CRC covers.
    if (SetupSectCRC16(hdr, length - 4) != CfgGet16(hdr + 60)) return -12;
    // Only format versions 0 and 1 are accepted.
    if (CfgGet32(hdr + 12) >= 2) return -13;
    if (fileType) *fileType = CfgGet32(hdr + 16);
    return 0;
}
}  // namespace

// A null name becomes empty, and the no-argument OpenConfig then answers -1.
TConfig::TConfig(const char* fileName) : m_FileName(fileName ? fileName : "") {}

int TConfig::OpenConfig() {
    if (m_File) return 0;
    if (m_FileName.empty()) return -1;
    // An already open file is kept as it is, including its position.
    m_File.reset(OpenStreamForReading(m_FileName.c_str()));
    return m_File ? 0 : -1;
}

int TConfig::OpenConfig(const char* name) {
    // Closing first also drops the buffered packet. m_FileName stays, so GetSectionBCK can reopen
    // the main file afterwards.
    CloseConfig();
    if (!name) return -1;
    m_File.reset(OpenStreamForReading(name));
    return m_File ? 0 : -1;
}

void TConfig::CloseConfig() {
    m_File.reset();
    m_Packet = nullptr;
    m_State = 0;
}

int TConfig::CheckFileHeader(const char* name, uint32_t* fileType) {
    if (!name) return -2;
    // Uses a stream of its own, apart from m_File, and closes it on return.
    UniqueFile f(OpenStreamForReading(name));
    if (!f) return -1;
    return ReadConfigHeader(f.get(), fileType);
}

int TConfig::GetFirstSection(SetupSectPacket* head, const uint8_t** data) {
    if (!m_File) return -1;
    // Clearing the packet state before the header check keeps CurrentPacket null if the header
    // fails; header error codes are passed through.
    rewind(m_File.get());
    m_Packet = nullptr;
    m_State = 0;
    int r = ReadConfigHeader(m_File.get(), nullptr);
    if (r != 0) return r;
    return GetNextSection(head, data);
}

int TConfig::GetNextSection(SetupSectPacket* head, const uint8_t** data) {
    if (!m_File) return -1;
    m_Packet = nullptr;
    m_State = 0;
    FILE* f = m_File.get();
    // The two reads take SetupSectHeadSize + 1 and then length + 1 bytes, which is the head, the
    // data and the two CRC bytes. The head CRC and the length are checked before any data goes
    // into m_Buffer.
    if (fread(m_Buffer, 1, SetupSectHeadSize + 1, f) != SetupSectHeadSize + 1) return -4;
    int r = SetupSectCheckCRCPacket(m_Buffer, SetupSectHeadSize + 1, 1);
    uint32_t length = CfgGet16(m_Buffer + 6);
    // A length over SetupSectMaxData would overrun m_Buffer on the second read.
    if (r == 0 && length > SetupSectMaxData) r = -1;  // would not fit the buffer
    if (r != 0) {
        TRACE_ERR("GetNextSection: SetupSectCheckCRCPacket:HEAD: ERR %d", r);
        // m_State -3 or -4 records which check failed. The caller gets -5 for a bad head and -3
        // for bad data, and -4 means a short read.
        m_State = -3;
        return -5;
    }
    if (fread(m_Buffer + SetupSectHeadSize + 1, 1, length + 1, f) != length + 1) return -4;
    r = SetupSectCheckCRCPacket(m_Buffer, SetupSectPacketSize(length), 0);
    if (r != 0) {
        TRACE_ERR("GetNextSection: SetupSectCheckCRCPacket:DATA: ERR %d", r);
        m_State = -4;
        return -3;
    }
    // The buffer counts as a checked packet only until the next read, rewind or close.
    m_State = 1;
    m_Packet = m_Buffer;
    if (head) DecodeSetupSectHead(m_Buffer, head);
    if (data) *data = m_Buffer + SetupSectHeadSize;
    return 0;
}

int TConfig::FindSection(uint16_t SSID, uint16_t Par, uint16_t length) {
    if (!m_File) return -1;
    SetupSectPacket h;
    // The scan restarts from the header each time and stops at the first read or CRC error, so
    // sections after damage are never found; the length must match as well.
    for (int r = GetFirstSection(&h, nullptr); r == 0; r = GetNextSection(&h, nullptr))
        if (h.SSID == SSID && h.Par == Par && h.length == length) return 0;
    return -2;
}

int TConfig::FindSectionIn(uint16_t SSID, uint16_t Par, uint16_t length, const uint8_t** data) {
    if (FindSection(SSID, Par, length) != 0) return -2;
    // On success the found packet is still in m_Buffer, and data points into it.
    if (m_State != 1) return -3;
    if (data) *data = m_Buffer + SetupSectHeadSize;
    return 0;
}

int TConfig::GetSection(uint16_t SSID, uint16_t Par, uint16_t length, const uint8_t** data) {
    bool opened = false;
    // A file opened here is closed again before returning; one that was already open stays open,
    // positioned after the found section.
    if (!m_File) {
        if (OpenConfig() != 0) return -1;
        opened = true;
    }
    int r = FindSectionIn(SSID, Par, length, data);
    // The packet stays in the buffer after the file is closed.
    if (opened) m_File.reset();
    return r;
}

int TConfig::GetSectionBCK(uint16_t SSID, uint16_t Par, uint16_t length, const uint8_t** data,
                           const char* backupName) {
    // OpenConfig(backupName) closes the main file. If it was open, it is reopened as a new stream
    // at its start, so its old position is lost; data still points into m_Buffer.
    bool wasOpen = IsOpen();
    int r = OpenConfig(backupName) != 0 ? -1 : FindSectionIn(SSID, Par, length, data);
    m_File.reset();
    if (wasOpen) m_File.reset(OpenStreamForReading(m_FileName.c_str()));
    return r;
}

// Leaves the stream at the point of the stop and the buffer state reset, so readers must start
// again with GetFirstSection, as FindSection does.
int TConfig::Condition() {
    if (!m_File) return ConfigFileMissing;
    FILE* f = m_File.get();
    if (fseek(f, 0, SEEK_END) != 0) return ConfigFileDamaged;
    const long size = ftell(f);
    rewind(f);
    m_Packet = nullptr;
    m_State = 0;
    if (ReadConfigHeader(f, nullptr) != 0) return ConfigFileDamaged;
    for (;;) {
        const long at = ftell(f);
        // A truncated last packet also ends in -4, but it starts before the end, so at != size and
        // the file counts as damaged.
        const int r = GetNextSection(nullptr, nullptr);
        if (r == 0) continue;
        // Only a read that finds nothing at all is the end of the file.
        return r == -4 && at == size ? ConfigFileWhole : ConfigFileDamaged;
    }
}

// Null unless the last read produced a fully checked packet.
const uint8_t* TConfig::CurrentPacket() const { return m_State == 1 ? m_Packet : nullptr; }

// ---- writer ----

namespace {
// The default hooks do not use the file name argument.
size_t WriteFile(const char*, int fd, const void* data, size_t size) { return WriteFully(fd, data, size); }
int CloseFile(const char*, int fd) { return SyncAndClose(fd); }
}  // namespace

const TConfigWriter DefaultConfigWriter = {WriteFile, CloseFile};
// A mutable copy that every TConfigOutFile calls on each Write and Commit, so replacing it changes
// all later file writes.
TConfigWriter ConfigWriter = DefaultConfigWriter;

TConfigOutFile::TConfigOutFile(const std::string& target) : m_Target(target), m_File(target) {}

// A short write marks the file failed; every later Write then returns false without writing.
bool TConfigOutFile::Write(const void* data, size_t size) {
    if (!m_File.IsOpen() || m_Failed) return false;
    if (ConfigWriter.Write(m_Target.c_str(), m_File.Fd(), data, size) != size) m_Failed = true;
    return !m_Failed;
}

int TConfigOutFile::Commit() {
    if (!m_File.IsOpen()) return -1;
    // The descriptor is always handed to the close hook, even after a failed write. Because of the
    // short-circuit, m_File.Commit runs only when the close succeeded and no write failed.
    const bool closed = ConfigWriter.Close(m_Target.c_str(), m_File.TakeFd()) == 0;
    return closed && !m_Failed && m_File.Commit() == 0 ? 0 : -1;
}

int CopyConfigFile(const char* source, const char* destination) {
    // Returns -1 for a null name, -2 when the source won't open, -3 when the destination won't
    // open, and -4 for an unknown size, a short copy or a failed commit.
    if (!source || !destination) return -1;
    UniqueFile in(OpenStreamForReading(source));
    if (!in) return -2;
    long size = -1;
    if (fseek(in.get(), 0, SEEK_END) == 0) size = ftell(in.get());
    rewind(in.get());
    if (size < 0) return -4;
    TConfigOutFile out(destination);
    if (!out.IsOpen()) return -3;
    uint8_t piece[1024];
    long copied = 0;
    while (copied < size) {
        // Copies at most 1024 bytes at a time; a 2500-byte file goes as 1024, 1024 and 452.
        size_t want = static_cast<size_t>(std::min<long>(sizeof piece, size - copied));
        size_t got = fread(piece, 1, want, in.get());
        // Stopping early leaves copied below size, which skips Commit and answers -4.
        if (got == 0 || !out.Write(piece, got)) break;
        copied += static_cast<long>(got);
    }
    if (copied != size || out.Commit() != 0) return -4;
    return 0;
}

// ---- the store's files ----

namespace {
// Takes the read and write locks unless held here already; gives back only what it took.
class TStoreLocks {
public:
    // The write lock is asked for only after the read lock succeeded; otherwise w is -2 and Ok()
    // is false. Locks already held here are still requested, but they are not marked as taken.
    explicit TStoreLocks(TConfigSetting* store) : m_Store(store) {
        m_HadRead = store->HoldsReadLock();
        m_HadWrite = store->HoldsWriteLock();
        int r = store->LockRead(1);
        m_TookRead = r == 0 && !m_HadRead;
        int w = r == 0 ? store->LockWrite(1) : -2;
        m_TookWrite = w == 0 && !m_HadWrite;
        m_Ok = r == 0 && w == 0;
    }
    // Releases in reverse order, and only the locks this object took.
    ~TStoreLocks() {
        if (m_TookWrite) m_Store->LockWrite(0);
        if (m_TookRead) m_Store->LockRead(0);
    }
    TStoreLocks(const TStoreLocks&) = delete;
    TStoreLocks& operator=(const TStoreLocks&) = delete;
    bool Ok() const { return m_Ok; }

private:
    TConfigSetting* m_Store;
    bool m_HadRead, m_HadWrite, m_TookRead, m_TookWrite, m_Ok;
};

// Stores every valid packet of this kind that the store lacks or holds as a default;
// answers the packets stored and counts the failures.
int TakeMissingSections(TConfigSetting* store, TConfig& file, uint16_t kind, int* failures) {
    int stored = 0;
    SetupSectPacket h;
    const uint8_t* d = nullptr;
    for (int r = file.GetFirstSection(&h, &d); r == 0; r = file.GetNextSection(&h, &d)) {
        if (ConfigKindOf(h.SSID) != kind) continue;  // never another kind's section
        // Any nonzero answer lets the section through; zero means the store already has it.
        int have = store->LocateSection(h.SSID, h.Par);
        if (have == 0) continue;
        // A registered item keeps its own length: a section of another shape stays out.
        const TConfigItem* item = store->FindItem(h.SSID, h.Par);
        if (item && item->length != h.length) continue;
        // Passes 0 here, as for all packets read from a file; LoadItems passes 1 only for default
        // values.
        if (store->SetSectionNEW(&h, d, 0) == 0)
            ++stored;
        else
            ++*failures;
    }
    return stored;
}

int SaveFile(TConfigSetting* store, const std::string& name, uint16_t kind) {
    // Returns -2 when the file won't open and -4 when SaveData or the commit fails; the commit is
    // skipped after a SaveData error.
    TConfigOutFile file(name);
    if (!file.IsOpen()) return -2;
    if (store->SaveData(file, kind) != 0) return -4;
    return file.Commit() == 0 ? 0 : -4;
}
}  // namespace

// Registered items of one kind into the store, from the .dat, the .bck or the defaults.
int TConfigSetting::LoadItems(TConfig& dat, TConfig& bck, uint16_t kind, TLoadCounts* counts) {
    SortItems();
    for (uint32_t i = 0; i < m_ItemCount; ++i) {
        const TConfigItem it = m_Items[i];
        uint16_t ssid = static_cast<uint16_t>(it.SSID), par = static_cast<uint16_t>(it.Par);
        if (ConfigKindOf(ssid) != kind) continue;
        const uint8_t* packet = nullptr;
        // Items longer than SetupSectMaxData are never looked up in the files, so they fall
        // through to the default path and end as SectNoRoom.
        if (it.length <= SetupSectMaxData) {
            uint16_t length = static_cast<uint16_t>(it.length);
            if (dat.FindSection(ssid, par, length) == 0) {
                packet = dat.CurrentPacket();
            } else {
                // Counts each item missing from the .dat, whether or not the .bck has it;
                // LoadUnknown relies on this count.
                ++counts->backups;
                if (bck.FindSection(ssid, par, length) == 0) packet = bck.CurrentPacket();
            }
        }
        int r;
        if (packet) {
            SetupSectPacket head;
            DecodeSetupSectHead(packet, &head);
            r = SetSectionNEW(&head, packet + SetupSectHeadSize, 0);
        } else {
            ++counts->defaults;
            // defaultData is used first, then the variable's current contents; with neither and a
            // nonzero length the item is skipped and counts as a default but not as a failure.
            const void* value = it.defaultData ? it.defaultData : it.variable;
            if (!value && it.length) continue;
            SetupSectPacket head = {};
            head.SSID = ssid;
            head.Par = par;
            // Clamped only so the head holds a value; 70000 becomes 65535, and the item then fails
            // as SectNoRoom.
            head.length = static_cast<uint16_t>(std::min<uint32_t>(it.length, 0xFFFF));
            head.time = m_Now();
            r = it.length <= SetupSectMaxData ? SetSectionNEW(&head, static_cast<const uint8_t*>(value), 1) : SectNoRoom;
        }
        if (r != 0) ++counts->failures;
    }
    return 0;
}

// The files' other sections of one kind; the .dat is replaced by a complete backup.
int TConfigSetting::LoadUnknown(TConfig& dat, TConfig& bck, uint16_t kind, TLoadCounts* counts,
                                const char* datName, const char* bckName) {
    // The .dat pass is not counted as backups. Because it runs first, .bck copies of the same
    // sections are found in the store afterwards and skipped.
    TakeMissingSections(this, dat, kind, &counts->failures);
    counts->backups += TakeMissingSections(this, bck, kind, &counts->failures);
    // A store too small for the .bck proves nothing about it, and a damaged .bck is no
    // replacement: the .dat stays.
    const bool damaged = (m_DamagedKinds & KindBit(kind)) != 0;
    // Example: two items missing from the .dat, both found in the .bck, with no defaults or
    // failures, so the .bck replaces the .dat. One default stops the copy. The copy's result is
    // not checked.
    if (counts->backups > 0 && counts->defaults == 0 && counts->failures == 0 && !damaged)
        CopyConfigFile(bckName, datName);
    return 0;
}

void TConfigSetting::NoteDamaged(uint16_t kind, TConfig& dat, TConfig& bck) {
    const uint32_t bit = KindBit(kind);
    // Both files missing is not a loss. A damaged .dat with a whole .bck is not a loss either, but
    // a missing .dat with a damaged .bck is.
    const int d = dat.Condition(), b = bck.Condition();
    // Lost: no whole file of the pair, and at least one that is there but damaged.
    const bool lost = d != ConfigFileWhole && b != ConfigFileWhole && (d == ConfigFileDamaged || b == ConfigFileDamaged);
    if (!lost) {
        // Clearing the accepted bit too means a later loss of this kind must be accepted again.
        m_DamagedKinds &= ~bit;
        m_AcceptedKinds &= ~bit;
        return;
    }
    if (m_AcceptedKinds & bit) return;
    HookPrintf("TConfigSetting::LoadConfig: kind %x damaged in .dat and .bck, files kept\n", kind);
    m_DamagedKinds |= bit;
}

void TConfigSetting::AcceptDamaged() {
    // SaveConfig may then write these kinds, and NoteDamaged stays quiet about them while the loss
    // lasts.
    m_AcceptedKinds |= m_DamagedKinds;
    m_DamagedKinds = 0;
}

void TConfigSetting::NoteIncomplete(uint16_t kind, bool incomplete) {
    const uint32_t bit = KindBit(kind);
    m_IncompleteKinds = incomplete ? (m_IncompleteKinds | bit) : (m_IncompleteKinds & ~bit);
}

int TConfigSetting::LoadData(const char* datName, const char* bckName, uint16_t kind) {
    // Loads one kind without taking the store locks or changing the loaded mask; returns minus the
    // failure count.
    TConfig dat(datName), bck(bckName);
    dat.OpenConfig();
    bck.OpenConfig();
    NoteDamaged(kind, dat, bck);
    TLoadCounts counts;
    LoadItems(dat, bck, kind, &counts);
    LoadUnknown(dat, bck, kind, &counts, datName, bckName);
    NoteIncomplete(kind, counts.failures != 0);
    return -counts.failures;
}

int TConfigSetting::LoadConfig(const char* prefix, uint32_t kindMask, int reload) {
    if (!IsReady()) return -1;
    TStoreLocks locks(this);
    if (!locks.Ok()) return -3;
    uint32_t kinds = LoadedKinds();
    // Bits are added only from the loop below; already loaded kinds are skipped unless reload is
    // set. For example, mask 0b101 with kind 0 loaded and reload 0 handles only bit 2.
    SetLoaded(kinds);
    // Both files of every kind stay open across the two passes below, so LoadUnknown reuses them
    // after LoadItems.
    struct TKindFiles {
        std::string datName, bckName;
        std::unique_ptr<TConfig> dat, bck;
        TLoadCounts counts;
    } files[ConfigKindCount];
    uint32_t todo = 0;
    for (int i = 0; i < ConfigKindCount; ++i) {
        uint32_t bit = 1u << i;
        if (!(kindMask & bit)) continue;
        if ((kinds & bit) && !reload) continue;
        kinds |= bit;
        todo |= bit;
        TKindFiles& f = files[i];
        f.datName = ConfigFileName(prefix, ConfigKindBase[i], ".dat");
        f.bckName = ConfigFileName(prefix, ConfigKindBase[i], ".bck");
        f.dat = std::make_unique<TConfig>(f.datName.c_str());
        f.bck = std::make_unique<TConfig>(f.bckName.c_str());
        f.dat->OpenConfig();
        f.bck->OpenConfig();
        NoteDamaged(ConfigKindOfBit(i), *f.dat, *f.bck);
    }
    SetLoaded(kinds);
    // Every registered setting first, so that unknown sections can never crowd one out.
    for (int i = 0; i < ConfigKindCount; ++i)
        if (todo & (1u << i)) LoadItems(*files[i].dat, *files[i].bck, ConfigKindOfBit(i), &files[i].counts);
    for (int i = 0; i < ConfigKindCount; ++i) {
        if (!(todo & (1u << i))) continue;
        TKindFiles& f = files[i];
        LoadUnknown(*f.dat, *f.bck, ConfigKindOfBit(i), &f.counts, f.datName.c_str(), f.bckName.c_str());
        // Closing also clears the buffered packet, which LoadItems used through CurrentPacket.
        f.dat->CloseConfig();
        f.bck->CloseConfig();
        NoteIncomplete(ConfigKindOfBit(i), f.counts.failures != 0);
    }
    return 0;
}

// Writes the header and then each non-default packet of the kind in index order; answers minus the
// count of failed writes and bad rows. An index row holds the SSID in the upper half of its first
// word, the offset at 4 and the flags at 8.
int TConfigSetting::SaveData(TConfigOutFile& file, uint16_t kind) {
    int errors = 0;
    ConfigFileHeader h = {};
    h.magic = ConfigMagic;
    h.headerLength = ConfigHeaderSize;
    h.one = 1;
    h.version = ConfigFormatVersion;
    h.fileType = kind;
    h.time = m_Now();
    h.unitValue = m_UnitValue;
    uint8_t raw[ConfigHeaderSize];
    EncodeConfigFileHeader(h, raw);
    if (!file.Write(raw, sizeof raw)) ++errors;
    // A lock failure still leaves the header written and counts as one more error.
    if (LockLookupTable() != 0) return -(errors + 1);
    TLookupTableLock unlock(this);
    const uint32_t used = DataUsed(), count = IndexCount();
    for (uint32_t pos = 0; pos < count; ++pos) {
        const uint8_t* row = IndexRow(pos);
        if (ConfigKindOf(static_cast<uint16_t>(CfgGet32(row) >> 16)) != kind) continue;
        if (CfgGet32(row + 8) & IndexFlagDefault) continue;
        uint32_t offset = CfgGet32(row + 4);
        // The packet must lie wholly within the used data: with used 100 and offset 90, fewer than
        // SetupSectHeadSize bytes remain, and the row counts as an error.
        if (offset >= used || used - offset < SetupSectHeadSize ||
            used - offset < SetupSectPacketSize(CfgGet16(m_Data + offset + 6))) {
            ++errors;
            continue;
        }
        if (!file.Write(m_Data + offset, SetupSectPacketSize(CfgGet16(m_Data + offset + 6)))) ++errors;
    }
    return -errors;
}

int TConfigSetting::SaveConfig(const char* prefix, uint32_t kindMask) {
    // Returns -1 when not loaded and -3 when the locks fail. Otherwise it gives the last failing
    // SaveFile code, else SaveIncomplete if any kind was skipped, else 0.
    if (!IsLoaded()) return -1;
    TStoreLocks locks(this);
    if (!locks.Ok()) return -3;
    int result = 0, skipped = 0;
    for (int i = 0; i < ConfigKindCount; ++i) {
        if (!(kindMask & (1u << i))) continue;
        uint16_t kind = ConfigKindOfBit(i);
        // The store could not hold all of this kind's files: writing would lose the rest.
        if (m_IncompleteKinds & (1u << i)) {
            HookPrintf("TConfigSetting::SaveConfig: kind %x loaded incompletely, files kept\n", kind);
            skipped = SaveIncomplete;
            continue;
        }
        // Damaged files stay for the user to see until the loss is confirmed.
        if (m_DamagedKinds & (1u << i)) {
            HookPrintf("TConfigSetting::SaveConfig: kind %x damaged, files kept until confirmed\n", kind);
            skipped = SaveIncomplete;
            continue;
        }
        // A kind whose file failed keeps its backup as it is: it holds the last good settings.
        // Each kind's backup follows its own file, whatever another kind met.
        int r = SaveFile(this, ConfigFileName(prefix, ConfigKindBase[i], ".dat"), kind);
        // The .bck is written only after its .dat committed.
        if (r == 0) r = SaveFile(this, ConfigFileName(prefix, ConfigKindBase[i], ".bck"), kind);
        if (r != 0) result = r;
    }
    return result ? result : skipped;
}

#include "core/project/project_file.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "core/io/file_io.h"

namespace plk {
namespace {

constexpr std::size_t kLegacyMessageBlock = kLegacySituationCount * sizeof(SituationMessages);
constexpr int kMinColumns = kMinParts + 1;
constexpr int kMaxColumns = kMaxParts + 1;

struct CutExtent {
    std::int32_t frameCount;
    std::int32_t columnCount;
    std::size_t framesAt;  // offset of the first frame record
};

// The sizes that differ between the two versions.
struct VersionLayout {
    std::size_t profileBlock;
    std::size_t messageBlock;
    std::size_t frameRecord;
};

VersionLayout LayoutOf(ProjectVersion version) {
    if (version == ProjectVersion::V2000) {
        return {sizeof(ProfileBlock), sizeof(MessageTable), sizeof(FrameRecord)};
    }
    return {sizeof(LegacyProfileRecord), kLegacyMessageBlock, kLegacyFrameSize};
}

// Bounds-checked walk over a project's bytes; every failure names what was missing. The
// bytes come through `peek`, so a file can be measured by reading only its header and
// counts.
class Reader {
public:
    using Peek = std::function<void(std::size_t offset, void* out, std::size_t size)>;

    Reader(std::size_t total, Peek peek, const std::filesystem::path& path)
        : m_total(total), m_peek(std::move(peek)), m_path(path) {}

    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_total - m_offset; }

    std::size_t Take(std::size_t size, const char* what) {
        if (Remaining() < size) {
            Fail("the file is truncated: " + std::string(what) + " needs " + std::to_string(size) +
                 " bytes at offset " + std::to_string(m_offset) + ", but only " +
                 std::to_string(Remaining()) + " remain");
        }
        std::size_t at = m_offset;
        m_offset += size;
        return at;
    }

    template <typename T>
    T TakeValue(const char* what) {
        T value;
        std::size_t at = Take(sizeof(T), what);
        m_peek(at, &value, sizeof(T));
        return value;
    }

    [[noreturn]] void Fail(const std::string& detail) const {
        throw FileError(FileError::Kind::BadFormat, m_path, detail);
    }

private:
    std::size_t m_total;
    Peek m_peek;
    const std::filesystem::path& m_path;
    std::size_t m_offset = 0;
};

// Where each block of a checked project lies.
struct ProjectLayout {
    ProjectVersion version = ProjectVersion::V2000;
    std::size_t paletteAt = 0;
    std::size_t profileAt = 0;
    std::size_t messagesAt = 0;
    std::vector<CutExtent> extents;
    std::size_t namesAt = 0;  // bytes after the cut names are ignored
};

// Pass 1: checks the whole layout; nothing is built until it holds.
ProjectLayout MeasureProject(Reader& reader) {
    ProjectLayout found;
    auto header = reader.TakeValue<ProjectHeader>("the header");
    std::optional<ProjectVersion> version = DetectVersion(header);
    if (!version) {
        reader.Fail("unknown file format: the header holds no project magic");
    }
    if (header.cutCount < 0 || header.cutCount > kMaxCuts) {
        reader.Fail("cut count " + std::to_string(header.cutCount) + " is outside 0.." +
                    std::to_string(kMaxCuts));
    }
    found.version = *version;
    const VersionLayout layout = LayoutOf(*version);
    found.paletteAt = reader.Take(sizeof(ResourceTable), "the palette block");
    found.profileAt = reader.Take(layout.profileBlock, "the profile block");
    found.messagesAt = reader.Take(layout.messageBlock, "the message block");

    for (int i = 0; i < header.cutCount; ++i) {
        auto frameCount = reader.TakeValue<std::int32_t>("a cut's frame count");
        auto columnCount = reader.TakeValue<std::int32_t>("a cut's column count");
        std::string cut = "cut " + std::to_string(i + 1);
        if (frameCount < 0) {
            reader.Fail(cut + " has a negative frame count (" + std::to_string(frameCount) + ")");
        }
        if (columnCount < kMinColumns || columnCount > kMaxColumns) {
            reader.Fail(cut + " has column count " + std::to_string(columnCount) + ", outside " +
                        std::to_string(kMinColumns) + ".." + std::to_string(kMaxColumns));
        }
        std::size_t framesAt = reader.Offset();
        std::size_t remaining = reader.Remaining();
        if (static_cast<std::size_t>(frameCount) > remaining / layout.frameRecord) {
            reader.Fail("the file is truncated: " + cut + " has " + std::to_string(frameCount) +
                        " frames, but only " + std::to_string(remaining) + " bytes remain");
        }
        reader.Take(static_cast<std::size_t>(frameCount) * layout.frameRecord, "frames");
        found.extents.push_back({frameCount, columnCount, framesAt});
    }
    found.namesAt = reader.Take(sizeof(CutNameTable), "the cut-name block");
    return found;
}

// Writes the current version through `put(data, size, made)`, one call per block; `made`
// tells a block made here for the call (header, counts) from one of the project's records.
template <typename Put>
void EmitProject(const Project& project, Put&& put) {
    ProjectHeader header =
        MakeHeader(kProjectMagic2000, static_cast<std::int32_t>(project.cuts.size()));
    put(&header, sizeof header, true);
    put(&project.palette, sizeof project.palette, false);
    put(&project.profile, sizeof project.profile, false);
    put(&project.messages, sizeof project.messages, false);
    for (const Cut& cut : project.cuts) {
        const std::int32_t counts[2] = {cut.FrameCount(), cut.ColumnCount()};
        put(counts, sizeof counts, true);
        auto frames = cut.Frames();
        put(frames.data(), frames.size_bytes(), false);
    }
    put(&project.cutNames, sizeof project.cutNames, false);
}

}  // namespace

ProjectHeader MakeHeader(std::string_view magic, std::int32_t cutCount) {
    ProjectHeader header{};
    std::memcpy(header.magic, magic.data(), std::min(magic.size(), sizeof header.magic - 1));
    header.cutCount = cutCount;
    return header;
}

std::optional<ProjectVersion> DetectVersion(const ProjectHeader& header) {
    // The magic is looked for inside the zero-terminated text at the start of the header;
    // the text may run on into the count and reserved bytes when it has no terminator.
    const char* begin = reinterpret_cast<const char*>(&header);
    std::string_view text(begin, sizeof header);
    text = text.substr(0, text.find('\0'));
    if (text.find(kProjectMagic2000) != std::string_view::npos) {
        return ProjectVersion::V2000;
    }
    if (text.find(kProjectMagic1000) != std::string_view::npos) {
        return ProjectVersion::V1000;
    }
    return std::nullopt;
}

namespace {

// Frames are copied in pieces of about 64 KiB: each piece is still in cache when the copy
// overwrites the zeros that made room for it.
constexpr std::size_t kFramesPerPiece = 56;

template <typename T>
T RecordFrom(const Reader::Peek& peek, std::size_t offset) {
    T value;
    peek(offset, &value, sizeof(T));
    return value;
}

// Calls `take(done, piece)` for consecutive pieces of at most kFramesPerPiece of `count`
// frames.
template <typename Take>
void InPieces(std::size_t count, Take take) {
    for (std::size_t done = 0; done < count; done += kFramesPerPiece) {
        take(done, std::min(kFramesPerPiece, count - done));
    }
}

std::vector<FrameRecord> TakeFrames(const Reader::Peek& peek, const CutExtent& extent,
                                    ProjectVersion version) {
    const auto count = static_cast<std::size_t>(extent.frameCount);
    std::vector<FrameRecord> frames;
    frames.reserve(count);
    if (version == ProjectVersion::V2000) {
        InPieces(count, [&](std::size_t done, std::size_t piece) {
            frames.resize(done + piece);
            peek(extent.framesAt + done * sizeof(FrameRecord), frames.data() + done,
                 piece * sizeof(FrameRecord));
        });
    } else {
        std::vector<std::byte> legacy(std::min(kFramesPerPiece, count) * kLegacyFrameSize);
        InPieces(count, [&](std::size_t done, std::size_t piece) {
            peek(extent.framesAt + done * kLegacyFrameSize, legacy.data(),
                 piece * kLegacyFrameSize);
            for (std::size_t f = 0; f < piece; ++f) {
                frames.push_back(ConvertLegacyFrame(legacy.data() + f * kLegacyFrameSize));
            }
        });
    }
    for (FrameRecord& frame : frames) {
        TerminateControlMessage(frame);
    }
    return frames;
}

// Pass 2: builds the project over reset defaults, as Open does, copying every record from
// `peek` straight into its place.
OpenedProject BuildProject(const ProjectLayout& found, const Reader::Peek& peek,
                           std::optional<int> shownSituation) {
    OpenedProject opened{{}, found.version};
    Project& project = opened.project;
    peek(found.paletteAt, &project.palette, sizeof project.palette);
    ResetMessages(project.messages, MessageDefaults::NewProject);
    if (found.version == ProjectVersion::V2000) {
        project.profile = LoadProfile(RecordFrom<ProfileBlock>(peek, found.profileAt));
        const auto messages = RecordFrom<MessageTable>(peek, found.messagesAt);
        ImportMessages(project.messages, messages.situations);
    } else {
        project.profile =
            ImportLegacyProfile(RecordFrom<LegacyProfileRecord>(peek, found.profileAt));
        std::vector<SituationMessages> legacy(kLegacySituationCount);
        peek(found.messagesAt, legacy.data(), kLegacyMessageBlock);
        ImportMessages(project.messages, legacy);
    }
    if (shownSituation && *shownSituation >= 0 && *shownSituation < kSituationCount) {
        ShowSituation(project.messages, *shownSituation);
    }

    project.cuts.reserve(found.extents.size());
    for (const CutExtent& extent : found.extents) {
        project.cuts.emplace_back(TakeFrames(peek, extent, found.version), extent.columnCount);
    }
    peek(found.namesAt, &project.cutNames, sizeof project.cutNames);
    return opened;
}

Reader::Peek PeekInto(std::span<const std::uint8_t> bytes) {
    return [bytes](std::size_t offset, void* out, std::size_t size) {
        std::memcpy(out, bytes.data() + offset, size);
    };
}

// Reads through an open file; a file that shrinks after it was measured is refused.
Reader::Peek PeekInto(InputFile& file) {
    return [&file](std::size_t offset, void* out, std::size_t size) {
        if (file.ReadInto(offset, {static_cast<std::uint8_t*>(out), size}) != size) {
            throw FileError(FileError::Kind::BadFormat, file.Path(),
                            "the file shrank while it was read");
        }
    };
}

// Checks the layout of an open file through small reads, so that only what the header and
// the counts describe is ever read, however large the file is.
ProjectLayout MeasureFile(InputFile& file, const Reader::Peek& peek) {
    const auto size = static_cast<std::size_t>(
        std::min<std::uint64_t>(file.Size(), std::numeric_limits<std::size_t>::max()));
    Reader reader(size, peek, file.Path());
    return MeasureProject(reader);
}

}  // namespace

OpenedProject ParseProject(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                           std::optional<int> shownSituation) {
    const Reader::Peek peek = PeekInto(bytes);
    Reader reader(bytes.size(), peek, path);
    return BuildProject(MeasureProject(reader), peek, shownSituation);
}

OpenedProject ReadProjectFile(const std::filesystem::path& path,
                              std::optional<int> shownSituation) {
    // No copy of the whole file is made: each record is read into its place.
    InputFile file(path);
    const Reader::Peek peek = PeekInto(file);
    return BuildProject(MeasureFile(file, peek), peek, shownSituation);
}

ProjectSummary ReadProjectSummary(const std::filesystem::path& path) {
    // Only the header, the counts and the two tables are read, however large the file is.
    InputFile file(path);
    const Reader::Peek peek = PeekInto(file);
    const ProjectLayout layout = MeasureFile(file, peek);
    ProjectSummary summary;
    summary.version = layout.version;
    summary.palette = RecordFrom<ResourceTable>(peek, layout.paletteAt);
    for (const CutExtent& extent : layout.extents) {
        summary.cuts.push_back({extent.frameCount, extent.columnCount});
    }
    summary.cutNames = RecordFrom<CutNameTable>(peek, layout.namesAt);
    return summary;
}

std::vector<std::uint8_t> SerializeProject(const Project& project) {
    std::vector<std::uint8_t> out;
    EmitProject(project, [&](const void* data, std::size_t size, bool) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    });
    return out;
}

ProjectFileBlocks::ProjectFileBlocks(const Project& project) : m_header{} {
    // Reserved first: the spans point into these and must not move.
    m_counts.reserve(project.cuts.size());
    EmitProject(project, [&](const void* data, std::size_t size, bool made) {
        if (made && size == sizeof m_header) {
            std::memcpy(&m_header, data, size);
            data = &m_header;
        } else if (made) {
            data = std::memcpy(m_counts.emplace_back().data(), data, size);
        }
        m_blocks.emplace_back(static_cast<const std::uint8_t*>(data), size);
        m_size += size;
    });
}

void WriteProjectFile(const std::filesystem::path& path, const Project& project) {
    AtomicFileWriter writer(path);
    EmitProject(project,
                [&](const void* data, std::size_t size, bool) { writer.Write(data, size); });
    writer.Commit();
}

}  // namespace plk

#include "PictureFileReplacement.h"

#include <algorithm>
#include <unordered_set>

namespace kerfan {

PictureFileReplacement::PictureFileReplacement(const std::filesystem::path& target,
                                               const std::vector<PlacedPicture>& written)
    : m_replaced(DatPictureFile::LoadedAt(target)), m_written(written) {
    if (m_replaced.empty())
        return;
    std::ranges::sort(m_replaced);
    std::unordered_set<const IMAGEBUFFER*> inNewFile;
    for (const PlacedPicture& placed : written)
        inNewFile.insert(placed.picture.get());
    for (const auto& file : m_replaced) {
        m_locks.emplace_back(file->m_mutex);
        std::erase_if(file->m_pictures, [](const auto& picture) { return picture.expired(); });
        for (const auto& weak : file->m_pictures) {
            const PictureRef picture = weak.lock();
            if (!picture || inNewFile.contains(picture.get()) || picture->Location().source != file)
                continue;
            auto bytes = std::make_shared<std::string>();
            // One that cannot be read stays with the old file, which tells so when asked.
            if (file->ReadLocked(picture->Location().nOffset, picture->nDataLen, *bytes) ==
                PictureReadStatus::Ok)
                picture->KeepBytes(std::move(bytes));
        }
        file->m_in.Close();
    }
}

PictureFileReplacement::~PictureFileReplacement() = default;

void PictureFileReplacement::Ended(const std::string& utf8Target) {
    // A rename that failed left the old file; a folder sync that failed after it did not.
    if (std::ranges::all_of(m_replaced, [](const auto& file) {
            return file->CheckLocked() == PictureReadStatus::Ok;
        }))
        return;
    const auto replacing = [this](const PictureRef& picture) {
        const auto source = picture->Location().source;
        return std::ranges::any_of(m_replaced, [&](const auto& file) { return file == source; });
    };
    const std::shared_ptr<DatPictureFile> target = DatPictureFile::Open(utf8Target);
    if (!target)
        return; // its pictures tell at their next read that the file changed
    for (const PlacedPicture& placed : m_written)
        if (replacing(placed.picture))
            target->Adopt(placed.picture, placed.nOffset);
    for (const auto& file : m_replaced)
        file->m_bSuperseded = true;
}

} // namespace kerfan

#include "PanelRecord.h"

#include "platform/Fs.h"

bool PanelState::isSelectable(std::int64_t e) const
{
    return e >= 0 && std::size_t(e) < Record.Names.size() && !Record.Names[std::size_t(e)].isEmpty() &&
           Record.Names[std::size_t(e)] != QLatin1String("..");
}

// What selecting an entry adds to the bytes: its listed length (folders list as 0) plus
// its counted size.
std::int64_t PanelState::entryBytes(std::int64_t e) const
{
    const PanelRecord& r = Record;
    std::int64_t bytes = 0;
    if (e > r.LastFolderIndex) {
        const std::int64_t len = std::size_t(e) < r.Lengths.size()
                                     ? r.Lengths[std::size_t(e)]
                                     : platform::fs::fileLength(PanelPath + r.Names[std::size_t(e)]);
        if (len > 0)
            bytes += len;
    }
    if (std::size_t(e) < r.Sizes.size() && r.Sizes[std::size_t(e)] != -1)
        bytes += r.Sizes[std::size_t(e)];
    return bytes;
}

// Until the lengths read behind the listing are all there, a selected file's length is
// asked of the file system, so that selecting one file never waits for a large folder's.
void PanelState::collectListedLengths(bool wait)
{
    PanelRecord& r = Record;
    if (!r.LengthsPending || (!wait && !r.LengthsPending->ready()))
        return;
    const std::vector<std::int64_t>& later = r.LengthsPending->lengths();
    if (r.Lengths.size() + later.size() == r.Names.size())
        r.Lengths.insert(r.Lengths.end(), later.begin(), later.end());
    r.LengthsPending.reset();
}

void PanelState::select(std::int64_t e)
{
    if (!isSelectable(e) || isSelected(e))
        return;
    collectListedLengths(false);
    if (selected_.size() < Record.Names.size())
        selected_.resize(Record.Names.size(), false);
    selected_[std::size_t(e)] = true;
    bytes_ += entryBytes(e);
    count_ += 1;
    announce();
}

void PanelState::deselect(std::int64_t e)
{
    if (!isSelectable(e) || !isSelected(e))
        return;
    collectListedLengths(false);
    selected_[std::size_t(e)] = false;
    bytes_ -= entryBytes(e);
    if (bytes_ < 0)
        bytes_ = 0;
    count_ -= 1;
    announce();
}

void PanelState::clearSelection()
{
    const bool had = count_ != 0 || !selected_.empty();
    selected_.clear();
    count_ = 0;
    bytes_ = 0;
    if (had)
        announce();
}

void PanelState::addCountedFolderBytes(std::int64_t bytes)
{
    bytes_ += bytes;
    announce();
}

void PanelState::selectedEntryDeleted()
{
    if (count_ > 0)
        count_ -= 1;
    announce();
}

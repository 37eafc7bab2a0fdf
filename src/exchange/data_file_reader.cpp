#include "exchange/data_file_reader.h"

#include <QFileInfo>

namespace {

constexpr qsizetype kMaxLineChars = DataFileReader::kMaxLineBytes / 2;
constexpr qint64 kChunkBytes = 64 * 1024;

} // namespace

DataFileReader::DataFileReader(const QString& path) : file_(path) {}

bool DataFileReader::open()
{
    const QFileInfo info(file_.fileName());
    if (!info.exists() || !info.isFile() || info.size() > kMaxFileBytes || !file_.open(QIODevice::ReadOnly)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool DataFileReader::fill()
{
    const QByteArray chunk = file_.read(kChunkBytes);
    if (chunk.isEmpty()) {
        if (file_.error() != QFileDevice::NoError)
            failed_ = true;
        atEnd_ = true;
        return false;
    }
    buffer_.remove(0, position_);
    position_ = 0;
    buffer_ += decoder_.decode(chunk);
    return true;
}

bool DataFileReader::next(QString& line)
{
    if (failed_)
        return false;
    for (;;) {
        const qsizetype end = buffer_.indexOf(QLatin1String("\r\n"), position_);
        const qsizetype stop = end >= 0 ? end : buffer_.size();
        if (end < 0 && !atEnd_ && stop - position_ <= kMaxLineChars + 1) {
            fill();
            if (!failed_)
                continue;
        }
        if (failed_ || stop - position_ > kMaxLineChars || decoder_.hasError()) {
            failed_ = true;
            return false;
        }
        if (end < 0 && position_ >= buffer_.size())
            return false;
        line = buffer_.mid(position_, stop - position_);
        position_ = end >= 0 ? end + 2 : buffer_.size();
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            failed_ = true;
            return false;
        }
        return true;
    }
}

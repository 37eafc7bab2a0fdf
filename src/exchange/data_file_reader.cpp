/*
 * Turns a UTF-16LE byte stream into CR LF-ended lines. next() looks for CR LF in the decoded
 * buffer and calls fill() for another 64 KiB chunk only when no line end is there yet, so buffer_
 * holds the unread rest plus at most one chunk. fill() drops the part already handed out before
 * appending, which is why a returned line view lasts only until the next call. Every fault goes
 * through stop(), which records it and answers false, and once failed() is true no further line
 * comes out.
 */
#include "exchange/data_file_reader.h"

#include <QFileInfo>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

} // namespace

DataFileReader::DataFileReader(const QString& path) : file_(path), device_(&file_) {}

DataFileReader::DataFileReader(QIODevice* device) : device_(device) {}

bool DataFileReader::open()
{
    // A caller's device is never opened here; it must already be readable.
    if (device_ != &file_)
        return device_->isReadable() || stop(Fault::Unreadable);
    const QFileInfo info(file_.fileName());
    // A directory or a missing path fails here as Unreadable, before any byte is read.
    if (!info.isFile() || !file_.open(QIODevice::ReadOnly))
        return stop(Fault::Unreadable);
    return true;
}

bool DataFileReader::fill()
{
    char chunk[kChunkBytes];
    const qint64 read = device_->read(chunk, kChunkBytes);
    if (read < 0)
        return stop(Fault::ReadError);
    if (read == 0) {
        atEnd_ = true;
        // UTF-16 has two bytes a character: a byte left over means a cut file.
        return bytes_ % 2 != 0 ? stop(Fault::OddByte) : false;
    }
    bytes_ += read;
    // Dropping what next() has already passed keeps the buffer from growing with the file.
    buffer_.remove(0, position_);
    position_ = 0;
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + decoder_.requiredSpace(read));
    const QChar* end = decoder_.appendToBuffer(buffer_.data() + kept, QByteArrayView(chunk, read));
    buffer_.resize(end - buffer_.constData());
    return true;
}

bool DataFileReader::next(QStringView& line)
{
    while (!failed()) {
        const QStringView rest = QStringView(buffer_).mid(position_);
        const qsizetype found = rest.indexOf(u"\r\n");
        // One character more than a line may hold: the CR of a CR LF cut by the chunk's end.
        if (found < 0 && !atEnd_ && rest.size() <= kMaxLineChars + 1) {
            fill();
            continue;
        }
        // At the end, a last line without CR LF is taken whole. A rest longer than the limit that
        // still has no CR LF is refused here, without reading further.
        const qsizetype length = found >= 0 ? found : rest.size();
        if (length > kMaxLineChars)
            return stop(Fault::LongLine);
        if (found < 0 && rest.isEmpty())
            return false;
        line = rest.left(length);
        position_ += found >= 0 ? found + 2 : length;
        for (const QChar c : line)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                return stop(Fault::BrokenLine);
        return true;
    }
    return false;
}

QString DataFileReader::faultText(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Unreadable:
        return QStringLiteral("Az állomány nem nyitható meg olvasásra.");
    case Fault::LongLine:
        return QStringLiteral("Az állomány egyik sora hosszabb bármely adatsornál: ez nem adatállomány, vagy sérült.");
    case Fault::BrokenLine:
        return QStringLiteral("Az állomány egyik sorát egy magában álló sorvége jel töri meg: az állomány sérült.");
    case Fault::OddByte:
        return QStringLiteral("Az állomány csonka: utolsó karaktere hiányos.");
    case Fault::ReadError:
        return QStringLiteral("Az állomány olvasása közben hiba történt.");
    }
    return {};
}

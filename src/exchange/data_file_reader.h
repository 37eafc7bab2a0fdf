#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

// Reads a data file line by line, a chunk at a time, so memory stays the same
// whatever the file's size: lines of at most kMaxLineChars, each ended by
// CR LF (the last one may lack it). A CR or LF alone inside a line, a longer
// line, an odd byte at the end or a read error ends the reading with fault()
// saying which.
class DataFileReader {
public:
    // Far above any row the program writes (its widest row is under a
    // thousand characters, its longest free texts a few thousand), yet small
    // enough that a file that is no data file costs little to refuse.
    static constexpr qsizetype kMaxLineChars = 1024 * 1024;

    enum class Fault { None, Unreadable, LongLine, BrokenLine, OddByte, ReadError };

    explicit DataFileReader(const QString& path);
    // Reads an open device the caller keeps alive.
    explicit DataFileReader(QIODevice* device);

    bool open(); // false when the file is missing, not a regular file or unreadable
    // The next line without its CR LF, valid until the next call; false at
    // the end or on a fault.
    bool next(QStringView& line);
    Fault fault() const { return fault_; }
    bool failed() const { return fault_ != Fault::None; }
    // Whether the file held any byte at all (a byte-order mark counts).
    bool anyBytes() const { return bytes_ > 0; }

    // Why a file was refused, in the user's words; empty for Fault::None.
    static QString faultText(Fault fault);

private:
    bool fill();
    bool stop(Fault fault)
    {
        fault_ = fault;
        return false;
    }

    QFile file_;
    QIODevice* device_;
    QStringDecoder decoder_{QStringConverter::Utf16LE};
    QString buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
    qint64 bytes_ = 0;
    Fault fault_ = Fault::None;
};

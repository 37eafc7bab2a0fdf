#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>

// Reads a data file line by line without holding it whole: regular files of
// at most kMaxFileBytes, lines of at most kMaxLineBytes, each ended by CR LF
// (the last one may lack it). A CR or LF alone inside a line, a longer line or
// file, or a read error ends the reading with failed() true.
class DataFileReader {
public:
    static constexpr qint64 kMaxFileBytes = 50LL * 1024 * 1024;
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    explicit DataFileReader(const QString& path);

    bool open(); // false when the file is missing, not regular, too big or unreadable
    // The next line without its CR LF; false at the end or on a failure.
    bool next(QString& line);
    bool failed() const { return failed_; }

private:
    bool fill();

    QFile file_;
    QStringDecoder decoder_{QStringConverter::Utf16LE};
    QString buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

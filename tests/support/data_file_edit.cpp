/*
 * Reads a data file into lines and writes lines back, so a test can damage one line of a sound
 * file through the program's own conversion.
 */
#include "support/data_file_edit.h"

#include "exchange/data_file.h"

#include <gtest/gtest.h>

#include <QFile>

QStringList readDataFileLines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return DataFileLines(file.readAll());
}

void writeDataFileLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // Every line, the last one included, ends in CRLF.
    file.write(DataFileBytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), true));
}

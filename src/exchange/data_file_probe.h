#pragma once

#include "exchange/data_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Decides whether folder/fileName is a sound data file whose trailer begins
// with `marker` ("@#@", "@@@", "@#*"; empty skips that test) and reads the
// level and top sheet's identity from it. Changes nothing, shows nothing.
DataFileProbe ProbeDataFile(const QString& folder, const QString& fileName, const QString& marker);

// The probe over a file's bytes, given the tablak names in poz order.
DataFileProbe ProbeDataFileBytes(const QByteArray& bytes, const QStringList& tables, const QString& marker);

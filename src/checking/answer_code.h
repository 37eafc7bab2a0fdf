#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Question and answer codes of the answer-code override. The user reads the
// question code to the collector, whose generator answers with a code that
// allows a number of critical errors for the delivery. The answer is a keyed
// hash (HMAC-SHA256) of the question and the allowed count under the key
// valaszkod_kulcs of parameterek, written in the question's alphabet; the key
// is the only thing the two sides share.

struct AnswerCheck {
    bool accepted = false;
    uint8_t allowedCount = 0;
};

// A new question code of `length` characters from a cryptographic random
// source; a length of 0 becomes 8 (in the caller's variable too). Without
// fullAlphabet the characters come from the alphabet's first ten.
QString MakeQuestionCode(int16_t& length, bool fullAlphabet);

// Tests an answer (blanks around it and its case do not matter) against the
// question, under the key of the working database.
AnswerCheck CheckAnswerCode(const QString& question, const QString& answer);
AnswerCheck CheckAnswerCode(const QString& question, const QString& answer, const QByteArray& key);

// The answer that allows `count` critical errors for the question.
QString MakeAnswerCode(const QString& question, uint8_t count, const QByteArray& key);

// The key as stored: 64 hexadecimal digits; nullopt for anything else.
std::optional<QByteArray> AnswerKeyFromHex(const QString& hex);
// The key of the working database, or nullopt when it has none usable.
std::optional<QByteArray> StoredAnswerKey();

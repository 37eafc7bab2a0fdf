/*
 * Issues question codes and checks answer codes derived from them with HMAC-SHA256, under a
 * 32-byte key stored as hex in parameterek. An answer binds the normalised question to a count
 * from 0 to 255. Checking tries every count, so the count is recovered without being written.
 */
#include "checking/answer_code.h"

#include "platform/database.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

// The ten digits and the capital letters, in an order of our own.
constexpr char kAlphabet[] = "7K3QZ0MX9BVC2RJ5WD1NL8HY4TF6GPSAEUIO";
constexpr int kAlphabetSize = 36;
constexpr int kAnswerLength = 10;
constexpr int kKeyBytes = 32;

QString normalised(const QString& code) { return code.trimmed().toUpper(); }

} // namespace

static_assert(sizeof(kAlphabet) == kAlphabetSize + 1);

QString MakeQuestionCode(int16_t& length, bool fullAlphabet)
{
    // A length of 0 becomes 8 and is passed back through the reference. Without fullAlphabet, only
    // the first ten characters of kAlphabet are drawn.
    if (length == 0)
        length = 8;
    const int choices = fullAlphabet ? kAlphabetSize : 10;
    QString code;
    for (int i = 0; i < length; ++i)
        code += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(choices)]);
    return code;
}

QString MakeAnswerCode(const QString& question, uint8_t count, const QByteArray& key)
{
    const QByteArray message = normalised(question).toUtf8() + ':' + QByteArray::number(count);
    const QByteArray mac = QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
    // The first 64 bits of the hash, written as ten digits of the alphabet.
    quint64 value = 0;
    // The bytes are read big-endian, then written as ten base-36 digits, least significant first.
    // A value of 37 writes kAlphabet[1] twice, then kAlphabet[0] eight times.
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(mac[i]);
    QString answer;
    for (int i = 0; i < kAnswerLength; ++i) {
        answer += QLatin1Char(kAlphabet[value % kAlphabetSize]);
        value /= kAlphabetSize;
    }
    return answer;
}

AnswerCheck CheckAnswerCode(const QString& question, const QString& answer, const QByteArray& key)
{
    const QString typed = normalised(answer);
    // An empty question or answer, or a key that is not 32 bytes, answers the default AnswerCheck.
    if (normalised(question).isEmpty() || typed.isEmpty() || key.size() != kKeyBytes)
        return {};
    // The answer names its count only through the hash: the count whose
    // answer it is.
    for (int count = 0; count <= 255; ++count) {
        if (MakeAnswerCode(question, uint8_t(count), key) == typed)
            return {true, uint8_t(count)};
    }
    return {};
}

AnswerCheck CheckAnswerCode(const QString& question, const QString& answer)
{
    const std::optional<QByteArray> key = StoredAnswerKey();
    return key ? CheckAnswerCode(question, answer, *key) : AnswerCheck{};
}

std::optional<QByteArray> AnswerKeyFromHex(const QString& hex)
{
    // Exactly 64 hex characters, in either case, make the 32-byte key; anything else gives
    // nullopt.
    if (hex.size() != 2 * kKeyBytes)
        return std::nullopt;
    for (const QChar ch : hex) {
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(ch))
            return std::nullopt;
    }
    return QByteArray::fromHex(hex.toLatin1());
}

std::optional<QByteArray> StoredAnswerKey()
{
    return AnswerKeyFromHex(sql::scalar(QStringLiteral("SELECT valaszkod_kulcs FROM parameterek")).toString());
}

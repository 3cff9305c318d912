#pragma once
// The single-byte code page of notice files. Every byte has a character (the five bytes the
// code page leaves undefined map to the control characters of the same number), so decoding
// and encoding back gives the same bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kn {

QString DecodeWindows1252(QByteArrayView bytes);
// The same, appended to text.
void AppendDecodedWindows1252(QString& text, QByteArrayView bytes);
// A character the code page lacks becomes "?".
QByteArray EncodeWindows1252(QStringView text);
// The same, appended to bytes.
void AppendWindows1252(QByteArray& bytes, QStringView text);
bool IsWindows1252(QChar c);

} // namespace kn

#pragma once
// Text in the ANSI code page of the original platform (windows-1251): the
// form that registry texts and the files the program writes as "ANSI" use.
#include <QByteArray>
#include <QString>

namespace fs {

// Characters that windows-1251 cannot hold become '?', as the platform's
// own conversion does.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// One character each way; -1 when the character has no windows-1251 code.
int AnsiCode(QChar c);
QChar AnsiChar(unsigned char code);

} // namespace fs

// SPDX-License-Identifier: MIT
#include "measure/safewrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Writes a byte array to a path and puts text into a one-line form for messages. writeFileSafely
// chooses the route by what stands at the path: a folder is refused, an existing non-regular file
// is opened and written in place, and the rest goes through QSaveFile. Both routes share writeAll,
// where an empty optional means success and a string gives the reason for failure.
struct SafeWrite
{
  Q_DECLARE_TR_FUNCTIONS(SafeWrite)
};

// Qt 6.4's QSaveFile::commit() reports success after a buffered write failed and renames the
// short temporary file over the old one; unbuffered, the failing write itself says so.
std::optional<QString> writeAll(QFileDevice& file, const QByteArray& bytes)
{
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    // A write may take fewer bytes than offered, so the loop resumes at `done`. Zero counts as
    // failure too, or the loop could spin forever.
    if (written <= 0)
      return file.errorString();
    done += written;
  }
  if (file.error() != QFileDevice::NoError)
    return file.errorString();
  return std::nullopt;
}

} // namespace

std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes)
{
  const QFileInfo target(path);
  if (target.isDir())
    return SafeWrite::tr("на этом месте папка");
  if (target.exists() && !target.isFile()) {
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return device.errorString();
    return writeAll(device, bytes);
  }

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return file.errorString();
  if (auto failure = writeAll(file, bytes)) {
    file.cancelWriting();
    return failure;
  }
  if (!file.commit())
    return file.errorString();
  return std::nullopt;
}

QString escapedControls(const QString& text)
{
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar ch : text) {
    switch (ch.unicode()) {
      case '\n':
        escaped += QStringLiteral("\\n");
        break;
      case '\r':
        escaped += QStringLiteral("\\r");
        break;
      case '\t':
        escaped += QStringLiteral("\\t");
        break;
      default:
        // Width 2 is a minimum: U+0001 becomes \x01, while U+2028 becomes \x2028.
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
            ch.category() == QChar::Separator_Paragraph)
          escaped += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QChar(u'0'));
        else
          escaped += ch;
    }
  }
  return escaped;
}

QString quotedForMessage(const QString& text)
{
  QString inner = text;
  // Backslashes are doubled before quotes are escaped, or the backslash put before a quote would
  // itself be doubled.
  inner.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
  inner.replace(QStringLiteral("\""), QStringLiteral("\\\""));
  return QChar(u'"') + escapedControls(inner) + QChar(u'"');
}

#pragma once
// A model test that takes a package apart and puts it together again, for
// files changed part by part.
#include "ModelFixture.h"

#include "platform/excel/xlsx/XlsxReader.h"
#include "platform/excel/xlsx/ZipPackage.h"

#include <QFile>
#include <QTemporaryDir>

// A file the model takes for a PNG picture (it knows pictures by their
// signature); its path.
inline QString PictureFile(const QString& path, char fill = 'x')
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(40, fill));
    return path;
}

class PackageTest : public ModelTest {
protected:
    // The parts of the fixture's workbook as the stand-in writes it.
    std::map<QString, QByteArray> Written()
    {
        const QString path = dir.filePath("sample.xlsx");
        book.SaveAs(path);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::map<QString, QByteArray> parts;
        QString error;
        EXPECT_TRUE(excel::detail::UnzipEntries(f.readAll(), excel::detail::PackageLimits(), &parts, &error));
        return parts;
    }

    static QByteArray Zip(const std::map<QString, QByteArray>& parts)
    {
        excel::detail::PackageEntries entries(parts.begin(), parts.end());
        QByteArray zip;
        QString error;
        EXPECT_TRUE(excel::detail::ZipEntries(entries, &zip, &error));
        return zip;
    }

    // The package opened as a workbook of the application.
    excel::Workbook Open(const QByteArray& package, const QString& name = QStringLiteral("changed.xlsx"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(package);
        f.close();
        return app.Workbooks().Open(path);
    }

    QTemporaryDir dir;
};

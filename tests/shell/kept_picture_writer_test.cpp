// The recovery's writer: whatever order the jobs come in, the file ends as the last job left it,
// and a picture is never half there.
#include "shell/kept_picture_writer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace pamuri::testing {
namespace {

QImage filled(QRgb colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(KeptPictureWriter, TheFileEndsAsTheLastJobLeftIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept/a.png");
    KeptPictureWriter writer;
    // Many writes in a row: the newest lands, in a folder made for it.
    for (int i = 0; i < 50; ++i) writer.write(filled(qRgb(i, 0, 0)), file);
    writer.finish();
    EXPECT_EQ(QImage(file).pixel(3, 3), qRgb(49, 0, 0));
    // A removal after writes removes what they wrote; a write after it makes the file again.
    writer.write(filled(qRgb(0, 255, 0)), file);
    writer.remove(file);
    writer.finish();
    EXPECT_FALSE(QFile::exists(file));
    writer.remove(file);
    writer.write(filled(qRgb(0, 0, 255)), file);
    writer.finish();
    EXPECT_EQ(QImage(file).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(QDir(dir.filePath("kept")).entryList(QDir::Files), QStringList{"a.png"});  // no temporary left
}

TEST(KeptPictureWriter, WhatIsGivenIsWrittenBeforeTheWriterGoes) {
    QTemporaryDir dir;
    {
        KeptPictureWriter writer;
        writer.write(filled(qRgb(10, 20, 30)), dir.filePath("b.png"));
    }
    EXPECT_EQ(QImage(dir.filePath("b.png")).pixel(1, 1), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace pamuri::testing

// Saving the scene buffer, paint-key changes included, as an uncompressed BMP file at the screen's
// colour depth.
#include "view/pamuri_view.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace pamuri {

namespace {

constexpr qsizetype kFileHeaderBytes = 14;
constexpr qsizetype kInfoHeaderBytes = 40;
constexpr qsizetype kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;

// The depth written for a screen depth. These headers carry no colour table, which pixels of 8
// bits or fewer would need, so such screens (and any depth without a table-free layout) get 24.
int savedDepth(int screenBits) {
    return screenBits == 16 || screenBits == 24 || screenBits == 32 ? screenBits : 24;
}

void put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

void put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void writeHeaders(char* out, int w, int h, int bits, std::uint32_t pixelBytes) {
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, pixelBytes + static_cast<std::uint32_t>(kHeaderBytes));
    put32(out + 10, static_cast<std::uint32_t>(kHeaderBytes));
    put32(out + 14, static_cast<std::uint32_t>(kInfoHeaderBytes));
    put32(out + 18, static_cast<std::uint32_t>(w));
    put32(out + 22, static_cast<std::uint32_t>(h));  // positive: bottom row first
    put16(out + 26, 1);
    put16(out + 28, static_cast<std::uint16_t>(bits));
    // Compression BI_RGB, image size, resolutions and colour counts stay 0.
}

// One row of pixels in the file's layout; the padding after them is already zero.
void encodeRow(char* out, const QRgb* in, int count, int bits) {
    auto* o = reinterpret_cast<unsigned char*>(out);
    for (int x = 0; x < count; ++x) {
        const QRgb p = in[x];
        switch (bits) {
            case 16: {  // x555: five bits each of red, green and blue
                const unsigned v = (qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | (qBlue(p) >> 3);
                *o++ = static_cast<unsigned char>(v & 0xFF);
                *o++ = static_cast<unsigned char>(v >> 8);
                break;
            }
            case 24:
                *o++ = static_cast<unsigned char>(qBlue(p));
                *o++ = static_cast<unsigned char>(qGreen(p));
                *o++ = static_cast<unsigned char>(qRed(p));
                break;
            default:  // 32: blue, green, red and an unused byte
                *o++ = static_cast<unsigned char>(qBlue(p));
                *o++ = static_cast<unsigned char>(qGreen(p));
                *o++ = static_cast<unsigned char>(qRed(p));
                *o++ = 0;
                break;
        }
    }
}

// The whole file in one buffer, or nothing when it would not fit the 32-bit size field. Rows of
// the scene that the bitmap lacks stay black.
std::optional<QByteArray> bmpFileBytes(const Bitmap& scene, int w, int h, int bits) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    const qsizetype row = ((static_cast<qsizetype>(bits) * w + 31) / 32) * 4;
    const qsizetype size = row * h;
    if (size + kHeaderBytes > static_cast<qsizetype>(UINT32_MAX)) return std::nullopt;
    QByteArray file(kHeaderBytes + size, '\0');
    char* out = file.data();
    writeHeaders(out, w, h, bits, static_cast<std::uint32_t>(size));
    const QImage& image = scene.image();
    const int columns = std::min(w, scene.width());
    for (int r = 0; r < h; ++r) {
        const int y = h - 1 - r;
        if (y >= scene.height()) continue;
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        encodeRow(out + kHeaderBytes + r * row, pixels, columns, bits);
    }
    return file;
}

// Writes through a temporary file beside the target that replaces it only when everything was
// written, so a failure leaves an existing file as it was. The reason of a failure, or nothing.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
    // Renaming over a device or a pipe would replace it with a plain file.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) return QStringLiteral("ふつうのファイルではありません。");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // A write that stops short says why only when it is tried again (a full disk, a size limit).
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace

void CPamuriView::OnEditmodeSave() { SavePictureAs(); }

bool CPamuriView::SavePictureAs() {
    // The dialog asks before an existing file is replaced.
    const std::optional<std::string> chosen =
        services_.dialogs.saveFile(FileDialogRequest{"", {{"ビットマップ(*.bmp)", "*.bmp"}}, "", "bmp"});
    if (!chosen) return false;
    const QString path = QString::fromStdString(*chosen);

    std::optional<QString> failure;
    try {
        const int bits = savedDepth(s_.screenBitsPerPixel);
        const std::optional<QByteArray> bytes =
            bmpFileBytes(s_.sceneBitmap, s_.sceneWidth, s_.sceneHeight, bits);
        if (bytes)
            failure = writeWhole(path, *bytes);
        else
            failure = QStringLiteral("絵が大きすぎて、BMPファイルにできません。");
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("メモリが足りません。");
    }
    if (failure) {
        const QString text = QStringLiteral("絵ファイル %1 を保存できませんでした。\n%2").arg(path, *failure);
        services_.dialogs.alert("Pamuri", text.toStdString());
        return false;
    }
    // The file holds the paint now: it is no longer at risk.
    paintHistory_.clear();
    return true;
}

}  // namespace pamuri

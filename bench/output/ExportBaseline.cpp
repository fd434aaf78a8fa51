// The durable serial baseline of export-bmp, as a whole process: load the file, decode every
// picture on one core, write as many bitmap bytes plainly as the export writes for it, then make
// them durable with one sync of the folder's file system.
#include "BaselineInput.h"
#include "fs/FilePath.h"
#include "render/PictureDecoder.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const kerfan::bench::BaselineInput input =
        kerfan::bench::StartBaseline(argc, argv, 2, "kerfan_export_baseline FILE DIR");
    if (input.status != 0)
        return input.status;
    const kerfan::ReadResult& read = input.read;
    const std::string folder = argv[2];
    std::vector<char> bytes;
    int n = 0;
    for (const auto& component : read.components) {
        for (const auto& point : component->arrPoints) {
            const QImage picture = kerfan::DecodePicture(*point->pPicture).image;
            // A 24-bit BMP of the picture, 640 x 480 where it does not decode.
            const std::size_t width = picture.isNull() ? 640 : std::size_t(picture.width());
            const std::size_t height = picture.isNull() ? 480 : std::size_t(picture.height());
            bytes.assign(54 + (width * 3 + 3) / 4 * 4 * height, '\0');
            const std::string path = folder + "/" + std::to_string(n++) + ".bmp";
            std::FILE* out = std::fopen(path.c_str(), "wb");
            if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
                return 1;
            std::fclose(out);
        }
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::syncfs(fd) != 0)
        return 1;
    ::close(fd);
    return 0;
}

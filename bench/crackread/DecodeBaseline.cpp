// The serial baseline of read-marks, as a whole process: load the file and decode every picture
// once, one after another on one core, as the picture decoder does for the program.
#include "BaselineInput.h"
#include "render/PictureDecoder.h"

int main(int argc, char** argv) {
    const kerfan::bench::BaselineInput input =
        kerfan::bench::StartBaseline(argc, argv, 1, "kerfan_decode_baseline FILE");
    if (input.status != 0)
        return input.status;
    long long pixels = 0;
    for (const auto& component : input.read.components)
        for (const auto& point : component->arrPoints)
            pixels += kerfan::DecodePicture(*point->pPicture).image.width();
    return pixels > 0 ? 0 : 1;
}

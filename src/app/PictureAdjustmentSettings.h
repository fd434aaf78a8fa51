#pragma once

#include "model/PictureAdjustment.h"

// The picture adjustment as kept across runs; neutral for whatever is missing or damaged there.
kerfan::PictureAdjustment LoadPictureAdjustment();
void SavePictureAdjustment(const kerfan::PictureAdjustment& adjustment);

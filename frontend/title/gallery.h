#pragma once
// The gallery (title state 8): 31 pictures, each unlocked by a record, shown
// one at a time fitted to the screen with a caption and a credit.
// titleMenuCursor is the picture.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/current_pos.h"

constexpr int32_t kGalleryPictures = 31;

// The GALLERY entry of ENGRAVED RECORDS exists once any record is set.
bool GalleryShown();
// From ENGRAVED RECORDS: picture 0, loaded and fitted.
void EnterGallery();

// Picture 0 always; the others by their record, the last three only with
// all 19 records.
bool GalleryPictureUnlocked(int32_t picture, std::span<const uint8_t> records, int32_t recordCount);
// The next unlocked picture from `picture` in steps of -1 or +1, wrapping
// around; picture 0 ends every search.
int32_t GalleryStep(int32_t picture, int32_t step, std::span<const uint8_t> records, int32_t recordCount);

// Half the width and height a w x h picture takes on the 640 x 480 screen
// with its proportions kept; nothing for a picture without a size (one that
// failed to load), which is then left as it is.
std::optional<nobra::Vec2> GalleryFitHalfSize(uint32_t width, uint32_t height);

#pragma once
// Sizing of the drop-down lists of combo boxes: as the list opens it is
// widened to its widest item, and a timer then makes it taller for long
// lists, never beyond the room below the box.
namespace forms {
class ComboBox;
class Form;
class ImageCombo;
class Timer;
} // namespace forms

// Widen the open list (maximum width in twips, 0 for none), then start the
// caller's timer (30 ms), whose tick calls the matching ...DropHeight.
void ImageComboDropWidth(forms::Form& frm, forms::ImageCombo& icCombo, forms::Timer& tmrTimer, float sngMaxWidth);
void ComboDropWidth(forms::Form& frm, forms::ComboBox& cboCombo, forms::Timer& tmrTimer, float sngMaxWidth);

// Make the list about 16 pixels an item tall, within the room below the box;
// image combos from 10 items, plain combos from 9.
void ImageComboDropHeight(forms::Form& frm, forms::ImageCombo& icCombo);
void ComboDropHeight(forms::Form& frm, forms::ComboBox& cboCombo);

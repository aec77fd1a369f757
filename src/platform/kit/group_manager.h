#pragma once

#include <optional>
#include <vector>

#include "platform/kit/y_up_geometry.h"

namespace kit {

// One row or one column of equally sized parts of a window (buttons, edits, labels): placed from
// the group's lower-left corner, spread and centred within a length, measured. The group keeps
// the parts' positions; the window code moves its widgets to them (qt/group_widgets.h).
//
// Parts are numbered from 1 in the order they were added. In a row part 1 is on the left; in a
// column part 1 is on top and the last part is lowest. With k parts of w x h:
//   row:    minSize {k*w, h}, maxSize {k*w + (k-1)*maxDistance, h}
//   column: minSize {w, k*h}, maxSize {w, k*h + (k-1)*maxDistance}
// where maxDistance is taken as it was when each part was added.
//
// A group without parts is never placed nor centred (both calls leave it as it is); it measures
// {0, 0} at {0, 0}.
class GroupManager {
 public:
  // Every part will be `partSize`. The group is a row until `horizontal` is set to false, which
  // must happen before the first part is added.
  explicit GroupManager(Size partSize);

  // Appends a part of the group's part size, at {0, 0} until the group is placed.
  GroupManager& addPart();
  // Part n (1-based): its position and the group's part size. REQUIRES: 1 <= n <= numParts().
  Rect part(int n) const;
  int numParts() const { return static_cast<int>(aXbps.size()); }

  // Puts the group's lower-left corner at `position`, the parts `currentDistance` apart.
  GroupManager& setPos(Point position);
  // Gives every part the size `partSize` and measures the group again; positions stay.
  GroupManager& setSize(Size partSize);
  // Spreads and centres the parts in the stretch from `offset` to `offset + length` along the
  // group's axis (x for a row, y for a column); the other coordinate is kept.
  GroupManager& center(double length, double offset = 0);

  // The group's extent with no gap and with the largest gap; nothing before the first part.
  std::optional<Size> minSize() const { return aMinSize; }
  std::optional<Size> maxSize() const { return aMaxSize; }
  // The position of the part at the lower-left corner (part 1 of a row, the last of a column).
  Point currentPos() const;
  // From the lower-left corner of the group to the far corner of its other end.
  Size currentSize() const;

  // The largest gap between neighbours that centring chooses.
  double maxDistance = 24;
  // The gap in force: chosen by the last centring, used by setPos.
  double currentDistance = 0;
  bool horizontal = true;

 private:
  GroupManager& centerH(double length, double offset);
  GroupManager& centerV(double length, double offset);
  // The part's extent along the group's axis.
  double along() const { return horizontal ? aXbpSize.width : aXbpSize.height; }

  Size aXbpSize;
  std::optional<Size> aMinSize;
  std::optional<Size> aMaxSize;
  std::vector<Point> aXbps;  // positions, in the order the parts were added
};

}  // namespace kit

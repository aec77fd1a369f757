#include "platform/kit/group_manager.h"

#include <algorithm>

namespace kit {

GroupManager::GroupManager(Size partSize) : aXbpSize(partSize) {}

GroupManager& GroupManager::addPart() {
  aXbps.push_back(Point{});
  if (!aMinSize) {
    aMinSize = aXbpSize;
    aMaxSize = aXbpSize;
  } else if (horizontal) {
    aMinSize->width += aXbpSize.width;
    aMaxSize->width += aXbpSize.width + maxDistance;
  } else {
    aMinSize->height += aXbpSize.height;
    aMaxSize->height += aXbpSize.height + maxDistance;
  }
  return *this;
}

Rect GroupManager::part(int n) const {
  return Rect{aXbps[n - 1], aXbpSize};
}

GroupManager& GroupManager::setPos(Point position) {
  if (aXbps.empty()) {
    return *this;
  }
  if (horizontal) {
    aXbps.front() = position;
    for (size_t i = 1; i < aXbps.size(); ++i) {
      aXbps[i] = {aXbps[i - 1].x + currentDistance + aXbpSize.width, position.y};
    }
  } else {
    aXbps.back() = position;
    for (size_t i = aXbps.size() - 1; i-- > 0;) {
      aXbps[i] = {position.x, aXbps[i + 1].y + currentDistance + aXbpSize.height};
    }
  }
  return *this;
}

GroupManager& GroupManager::setSize(Size partSize) {
  aXbpSize = partSize;
  aMinSize.reset();
  aMaxSize.reset();
  std::vector<Point> parts;
  parts.swap(aXbps);
  for (const Point& p : parts) {
    addPart();
    aXbps.back() = p;
  }
  return *this;
}

GroupManager& GroupManager::center(double length, double offset) {
  return horizontal ? centerH(length, offset) : centerV(length, offset);
}

namespace {

// Centring along one axis, with k parts of extent s: the free space is shared out by the number
// of parts (not of gaps) and the gap is kept between 0 and `maxDistance`; the group is centred in
// the stretch when it fits and starts at its offset when it does not. Returns the start, and the
// gap through `distance`.
double centredStart(int k, double s, double length, double offset, double maxDistance,
                    double& distance) {
  double spare = length - k * s - offset;
  distance = k > 1 ? std::min(maxDistance, std::max(0.0, spare / k)) : 0;
  double start = (length - k * s - (k - 1) * distance) / 2 + offset;
  return std::max(start, offset);
}

}  // namespace

GroupManager& GroupManager::centerH(double length, double offset) {
  if (aXbps.empty()) {
    return *this;
  }
  int k = numParts();
  double x = centredStart(k, along(), length, offset, maxDistance, currentDistance);
  double y = aXbps.front().y;
  for (Point& p : aXbps) {
    p = {x, y};
    x += currentDistance + aXbpSize.width;
  }
  return *this;
}

GroupManager& GroupManager::centerV(double length, double offset) {
  if (aXbps.empty()) {
    return *this;
  }
  int k = numParts();
  double y = centredStart(k, along(), length, offset, maxDistance, currentDistance);
  double x = aXbps.front().x;
  for (auto p = aXbps.rbegin(); p != aXbps.rend(); ++p) {
    *p = {x, y};
    y += currentDistance + aXbpSize.height;
  }
  return *this;
}

Point GroupManager::currentPos() const {
  if (aXbps.empty()) {
    return {};
  }
  return horizontal ? aXbps.front() : aXbps.back();
}

Size GroupManager::currentSize() const {
  if (aXbps.empty()) {
    return {};
  }
  if (aXbps.size() == 1) {
    return aXbpSize;
  }
  Point low = currentPos();
  Point far = horizontal ? aXbps.back() : aXbps.front();
  return {far.x + aXbpSize.width - low.x, far.y + aXbpSize.height - low.y};
}

}  // namespace kit

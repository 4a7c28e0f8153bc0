/*
 * Walks a source file as the conversion does, gathers its usable point positions in a sample and
 * lets ReferenceOf choose a reference or none.
 */
#include "check/reference.h"

#include "convert/procedure_walk.h"
#include "geo/plausibility.h"

namespace sidstar {
namespace {

class SampleVisitor : public SourceVisitor {
 public:
  void Point(const SourcePoint& point) override {
    const std::optional<GeoPoint> position =
        PositionOf(point.fields.latitude, point.fields.longitude);
    // A latitude field of 95000000 reads as 95 degrees and stays out of the sample.
    if (position && InRange(*position)) sample_.Add(*position);
  }
  const PositionSample& Sample() const { return sample_; }

 private:
  PositionSample sample_;
};

}  // namespace

std::optional<GeoPoint> FileReference(Platform& platform, const std::string& path) {
  SampleVisitor visitor;
  WalkSource(platform, path, visitor);
  return ReferenceOf(visitor.Sample());
}

}  // namespace sidstar

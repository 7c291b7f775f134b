/*
 * Enters each BlobShadow and RimLight in its type's Instances list on construction and takes it
 * out on destruction, and passes their settings by name to Fields.
 */
#include "platform/render/ground_cues.h"

#include "platform/render/instances.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(BlobShadow, "BlobShadow");
TG_REGISTER_COMPONENT(RimLight, "RimLight");

BlobShadow::BlobShadow() { Instances<BlobShadow>::Add(this); }
// Pairs with the constructor's Add, which passed a raw pointer.
BlobShadow::~BlobShadow() { Instances<BlobShadow>::Remove(this); }
void BlobShadow::fields(Fields& f) {
    f("radius", radius);
    f("opacity", opacity);
}

RimLight::RimLight() { Instances<RimLight>::Add(this); }
RimLight::~RimLight() { Instances<RimLight>::Remove(this); }
void RimLight::fields(Fields& f) {
    f("color", color);
    f("strength", strength);
}

}  // namespace tg

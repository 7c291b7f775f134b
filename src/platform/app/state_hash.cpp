/*
 * Boils the simulation state down to one 64-bit number by feeding it, value by value, to a running
 * Hasher. StateHash takes the scene index, the objects, the store and then the marked sections;
 * each byte acts on the result of those before it, so this order is part of the hash. Sections are
 * filled into a StateNode first, which HashNode walks recursively.
 */
#include "platform/app/state_hash.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string_view>

#include "platform/app/state_dump.h"
#include "platform/core/state_sections.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/rigid_body.h"

namespace tg {
namespace {

// FNV-1a, 64 bits: simple, stable across builds and machines.
class Hasher {
public:
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Equal values with different bits hash differently: 0.0f feeds in 0, -0.0f feeds in
    // 2147483648.
    void Float(float v) { Int(std::bit_cast<uint32_t>(v)); }
    void Double(double v) { Int(std::bit_cast<int64_t>(v)); }
    // The length goes first so that neighbouring texts cannot run together: ab then c differs from
    // a then bc.
    void Text(std::string_view s) {
        Int(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Vec(Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

void HashNode(Hasher& h, const StateNode& n) {
    h.Int(static_cast<int>(n.kind()));
    if (n.kind() == StateNode::Kind::Value) {
        const StateNode::Value& v = n.value();
        // The type's index goes in before the value, or true and the integer 1 would hash alike,
        // both being fed in as 1.
        h.Int(static_cast<int64_t>(v.index()));
        if (auto* b = std::get_if<bool>(&v)) h.Int(*b);
        else if (auto* i = std::get_if<int64_t>(&v)) h.Int(*i);
        else if (auto* d = std::get_if<double>(&v)) h.Double(*d);
        else if (auto* s = std::get_if<std::string>(&v)) h.Text(*s);
        return;
    }
    h.Int(static_cast<int64_t>(n.items().size()));
    for (auto& [key, child] : n.items()) {
        h.Text(key);
        HashNode(h, child);
    }
}

void HashObjects(Hasher& h, Engine& engine) {
    struct Entry {
        std::string path;
        GameObject* obj;
    };
    std::vector<Entry> objects;
    for (GameObject* o : engine.AllObjects()) objects.push_back({ObjectPath(*o), o});
    // Objects that share a path keep their AllObjects order, so among those that order still
    // decides the hash.
    std::stable_sort(objects.begin(), objects.end(), [](auto& a, auto& b) { return a.path < b.path; });
    h.Int(static_cast<int64_t>(objects.size()));
    for (auto& [path, o] : objects) {
        h.Text(path);
        h.Int(o->activeInHierarchy());
        Transform* t = o->transform();
        h.Vec(t->position());
        Quaternion q = t->rotation();
        h.Float(q.x);
        h.Float(q.y);
        h.Float(q.z);
        h.Float(q.w);
        h.Vec(t->localScale());
        if (auto* body = o->GetComponent<RigidBody>()) {
            h.Vec(body->velocity());
            h.Vec(body->angularVelocity());
        }
        if (auto* motor = o->GetComponent<CharacterMotor>()) h.Vec(motor->velocity());
    }
}

}  // namespace

uint64_t StateHash(Engine& engine) {
    Hasher h;
    h.Int(engine.sceneIndex());
    HashObjects(h, engine);
    for (auto& [key, value] : engine.store().Snapshot()) {
        h.Text(key);
        h.Int(static_cast<int64_t>(value.index()));
        if (const int* i = std::get_if<int>(&value)) h.Int(*i);
        else h.Text(std::get<std::string>(value));
    }
    for (const StateSection& s : StateSections()) {
        if (s.use != StateUse::DumpAndHash) continue;
        // A fresh node for each section, so HashNode sees that section's content alone.
        StateNode node;
        s.fill(engine, node);
        h.Text(s.name);
        HashNode(h, node);
    }
    return h.value();
}

std::string StateHashLine(Engine& engine) {
    // The text takes 11 + 16 characters and the closing zero, 28 in all, so 40 is enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "state_hash=%016llx", static_cast<unsigned long long>(StateHash(engine)));
    return buf;
}

}  // namespace tg

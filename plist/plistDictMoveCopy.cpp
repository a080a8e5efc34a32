// Moving, copying and renaming entries between nodes, and the nodes' paths.
#include <string>

#include "platform/core/Number.h"
#include "plist/plistDict.h"

using pf::String;

// ---------------------------------------------------------------------------------------------
// Moving, copying, renaming, paths

String plistDict::AbsolutePath() {
    // The path is kept in the member path as well as returned. Example: node "b" under "a" under
    // "root" gives ":root:a:b".
    path = ":" + name;
    BuildPath(parent, path);
    return path;
}

void plistDict::BuildPath(plistDict* node, const String& pathSoFar) {
    path = pathSoFar;
    // The walk ends at the first ancestor named "root", so nothing above it enters the path; with
    // no such ancestor it runs to the top.
    for (; node; node = node->parent) {
        if (node->name == "root") {
            path = ":root" + path;
            return;
        }
        path = ":" + node->name + path;
    }
}

bool plistDict::isWithin(const plistDict& ancestor) const {
    // The node itself counts, so a node is within itself.
    for (const plistDict* n = this; n; n = n->parent)
        if (n == &ancestor) return true;
    return false;
}

void plistDict::Move(const String& key, const pf::Ref<plistDict>& destination, bool remove,
                     const String& newName) {
    moveEntry(key, destination.get(), remove, newName);
}

void plistDict::Move(const String& key, const pf::Ref<plistDict>& destination) {
    moveEntry(key, destination.get(), true, String());
}

void plistDict::Copy(const String& key, const pf::Ref<plistDict>& destination) {
    moveEntry(key, destination.get(), false, String());
}

void plistDict::Rename(const String& key, const String& newName) {
    SetError(false, String());
    // A new name already in use is refused, including the same name as the key.
    if (Exists(newName)) {
        SetError(true, "Key " + newName + " already exists.");
        return;
    }
    moveEntry(key, this, true, newName);
}

void plistDict::moveEntry(const String& key, plistDict* destination, bool remove,
                          const String& newName) {
    SetError(false, String());
    if (!destination) {
        SetError(true, "Destination is nil");
        return;
    }
    if (!Exists(key)) {
        SetError(true, "Source does not exist.");
        return;
    }
    // An empty new name keeps the key.
    const String newKey = newName.isEmpty() ? key : newName;
    // Onto its own entry: there is nothing to copy, and the entry must stay.
    if (destination == this && !isArray && newKey == key) return;
    if (isContainerType(GetType(key).view())) {
        const plistDict* source = childNamed(key);
        // A destination at or below the source container would receive the copy inside the entries
        // being copied, so it is refused.
        if (source && destination->isWithin(*source)) {
            SetError(true, "Destination is inside the source");
            return;
        }
    }
    // The source is removed only after a whole copy; after a partial one the destination keeps
    // what was copied and the source stays.
    if (!copyEntry(key, *destination, newKey, false)) {
        SetError(true, key + " was not copied whole");
        return;
    }
    if (remove) removeMoved(key);
}

bool plistDict::copyEntry(const String& key, plistDict& destination, const String& newKey,
                          bool fromSnapshot) {
    const String type = GetType(key);
    if (!isContainerType(type.view())) return copyScalar(key, type, destination, newKey);

    const bool array = type == "array";
    plistDict* target = nullptr;
    // An array destination appends, so newKey is not used, and indexOf names the new element.
    if (destination.isArray) {
        if (array) {
            destination.AppendArray();
        } else {
            destination.AppendDict();
        }
        target = destination.childNamed(pf::Str(destination.indexOf));
    } else {
        // An existing container of that name takes the entries in; a scalar there refuses them.
        if (array) {
            destination.AddArray(newKey);
        } else {
            destination.AddChild(newKey);
        }
        if (isContainerType(destination.GetType(newKey).view()))
            target = destination.childNamed(newKey);
    }
    if (!target) return false;
    plistDict* source = childNamed(key);
    // A container entry without a child node copies as an empty container and counts as whole.
    if (!source) return true;
    // The entries are read from a copy taken first, so that a target above the source cannot feed
    // the walk.
    std::unique_ptr<plistDict> taken = fromSnapshot ? nullptr : source->snapshot();
    plistDict& from = taken ? *taken : *source;
    bool whole = true;
    const int32_t n = from.count();
    for (int32_t i = 0; i < n; ++i) {
        const String entry = from.types.Key(i);
        // The call comes before && so every entry is still tried after one fails.
        whole = from.copyEntry(entry, *target, entry, true) && whole;
    }
    return whole;
}

bool plistDict::copyScalar(const String& key, const String& type, plistDict& destination,
                           const String& newKey) {
    // An array destination takes any type; otherwise CheckType must return nonzero for the wanted
    // type. Data values are stored with no such check.
    const bool append = destination.isArray;
    auto allowed = [&](const char* wanted) {
        return append || destination.CheckType(newKey, wanted) != 0;
    };
    if (type == "string") {
        const String text = GetString(key);
        if (!allowed("string")) return false;
        append ? destination.AppendString(text) : destination.SetString(newKey, text);
    } else if (type == "boolean") {
        const bool value = GetBoolean(key);
        if (!allowed("boolean")) return false;
        append ? destination.AppendBoolean(value) : destination.SetBoolean(newKey, value);
    } else if (type == "real") {
        const double value = GetDouble(key);
        if (!allowed("real")) return false;
        append ? destination.AppendDouble(value) : destination.SetDouble(newKey, value);
    } else if (type == "integer") {
        const int32_t value = GetInteger(key);
        if (!allowed("integer")) return false;
        append ? destination.AppendInteger(value) : destination.SetInteger(newKey, value);
    } else if (type == "data") {
        const String text = GetString(key);
        append ? destination.AppendData(text) : destination.SetData(newKey, text);
    } else if (type == "date") {
        const pf::Date value = GetDate(key);
        if (!allowed("date")) return false;
        append ? destination.AppendDate(value) : destination.SetDate(newKey, value);
    } else {
        // Any other type is not copied and makes the copy partial.
        return false;
    }
    return true;
}

std::unique_ptr<plistDict> plistDict::snapshot() {
    auto copy = std::make_unique<plistDict>();
    copy->constructor();
    copy->name = name;
    copy->isArray = isArray;
    // The walk moves this node's own MoveFirst/MoveNext cursor and leaves it at the end.
    MoveFirst();
    while (!eof) {
        const String key = CurrentKey();
        // CurrentKey can reach the end, so eof is checked again before the key is used.
        if (eof) break;
        const String type = GetType(key);
        copy->types.setValue(key, type);
        // Values are copied only where present, as containers have none. Child nodes are copied
        // deep, each with its parent set to its copy.
        if (const String* value = values.find(key)) copy->values.setValue(key, *value);
        if (plistDict* c = isContainerType(type.view()) ? childNamed(key) : nullptr) {
            std::unique_ptr<plistDict> sub = c->snapshot();
            sub->parent = copy.get();
            copy->childrenNames.Append(key);
            copy->children.Append(std::move(sub));
        }
        MoveNext();
    }
    return copy;
}

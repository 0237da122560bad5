#pragma once

namespace engine::rx {

// What the streams of ReactiveCollection and ReactiveDictionary deliver. Values are copies taken at
// the change, so they stay valid even if a subscriber changes the container again.

template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent {
    int Index;
    T Value;
};

template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
};

template <class T>
struct CollectionMoveEvent {
    int OldIndex;
    int NewIndex;
    T Value;
};

template <class K, class V>
struct DictionaryAddEvent {
    K Key;
    V Value;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K Key;
    V Value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
    K Key;
    V OldValue;
    V NewValue;
};

} // namespace engine::rx

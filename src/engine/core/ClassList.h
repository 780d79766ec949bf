#pragma once
// Every registered class of the program, in one place.
//
// The class index that travels on the wire is a record's position after sorting all names, so
// every peer and every stored file agrees only when all of them register exactly the same
// classes. Two things guard that here:
//  - hidden ids are fixed in this one table, never computed where the class is defined;
//  - the registry refers to the record of every class listed (RuntimeClassManager::build), so
//    the linker cannot drop a class whose object file nothing else uses. A row without its
//    class is a link error, a class without its row a compile error (for hidden names).
// Add a row in the same change that adds the class.

// Classes registered under their own, readable name; the id is hashClassName of the name.
#define OXA_READABLE_CLASSES(X) \
  X(BasicLink) \
  X(Camera) \
  X(Console) \
  X(Context) \
  X(ContextAutoConfigure) \
  X(ContextBlender) \
  X(ContextManager) \
  X(ErrorManager) \
  X(FileManager) \
  X(FontGDI) \
  X(FontQuad) \
  X(FontQuadCacheEntry) \
  X(Logger) \
  X(Oxa) \
  X(OxaAudio) \
  X(OxaBase) \
  X(OxaBasePointer) \
  X(OxaGraphics) \
  X(OxaInput) \
  X(OxaNetwork) \
  X(Property) \
  X(PropertyBool) \
  X(PropertyBYTE) \
  X(PropertyContainer) \
  X(PropertyDouble) \
  X(PropertyDWORD) \
  X(PropertyFloat) \
  X(PropertyInt) \
  X(PropertyPointer) \
  X(PropertyUColor) \
  X(PropertyUString) \
  X(Quad) \
  X(Renderable) \
  X(ResourceManager) \
  X(RPC) \
  X(Skin) \
  X(Sound) \
  X(SoundChannel) \
  X(Texture) \
  X(TimeKeeper) \
  X(VertexBuffer) \
  /* every row ends with a backslash; keep rows sorted */

// Classes registered under a hidden name: "_" and the fixed id in eight lower-case hex digits.
// For a new class take hashClassName of its C++ name unless that id is already in use.
#define OXA_HIDDEN_CLASSES(X) \
  X(NetDeleteRPC, 0x4472ef3a) \
  X(NetRandomSeedRPC, 0xcfad751b) \
  X(RootObject, 0x04790976) \
  X(RPCAddChild, 0x02468b57) \
  X(RPCDestroyChildren, 0xae3f6255) \
  X(RPCGotoState, 0x7b13321b) \
  X(RPCPostReplicate, 0x67719ab0) \
  X(RPCPostSpawn, 0x9a4605a1) \
  X(RPCRemoveChild, 0x98af025c) \
  X(RPCSetState, 0x21ae2a05) \
  /* every row ends with a backslash; keep rows sorted */

#pragma once
// A test seam in the file layer: failures that a test cannot bring about for
// real on every platform (a full disk under Wine; a folder that refuses
// writing, where the tests run as root and no read-only file system can be
// mounted; a folder whose listing stops part-way, as on a drive that drops
// out; a read that hangs, as on a share that stops answering). The file layer
// asks it before it creates, writes or reads a file or lists a folder; the
// program never sets it.
#include "text/text.h"

namespace vostrel {

enum class FileFault {
  none,
  disk_full,  // every write fails as on a full disk, after the file was created
  read_only,  // no file can be created or opened for writing
};

void inject_file_fault(FileFault fault);
FileFault injected_file_fault();

// Every listing of the folder at this path (as the caller spells it) fails
// as a listing that ends in an error; empty for none.
void inject_unlistable_folder(const Text& path);
bool listing_fails(TextView folder);

// Every size query of the file at this path (as the caller spells it), and
// a folder listing's look at its size, fails as a denied look does (which
// tests that run as root cannot bring about): the size is unknown. Empty
// for none.
void inject_unreadable_size(const Text& path);
bool size_query_fails(TextView path);
// The same for the file `name` in `folder`, asked without joining them.
bool size_query_fails(TextView folder, TextView name);
// Every read of the file at this path (as the caller spells it) waits until
// the block is lifted, at most 30 s; empty lifts it.
void block_reads_of(const Text& path);
// How many reads wait at the block now.
int blocked_reads();
void wait_while_read_blocked(TextView path);

}  // namespace vostrel

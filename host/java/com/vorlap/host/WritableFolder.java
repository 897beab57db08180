package com.vorlap.host;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.DirectoryIteratorException;
import java.nio.file.DirectoryStream;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.regex.Pattern;

/**
 * The run's hold on its writable folder. Two runs on one folder would each rename their saves over
 * the other's, so a run keeps an exclusive lock on a file in the folder for as long as it lives;
 * the system drops the lock when the process ends, however it ends, so a killed run leaves no
 * stale hold behind. Before that, the folder must take a new file: a run that could not save
 * would otherwise play on and lose every change.
 */
final class WritableFolder {
    static final String LOCK_FILE = "vorlap-host.lock";
    /** A saver's temporary file, "<file>.<process id>.<count>.new", as a killed run leaves it. */
    private static final Pattern LEFTOVER = Pattern.compile(".+\\.[0-9]+\\.[0-9]+\\.new");

    /** Open for the whole run: closing it would drop the lock. */
    private static FileChannel lockChannel;

    private WritableFolder() {}

    /**
     * Checks that the folder takes a new file and takes its lock; false, after one line on
     * standard error naming the folder, when it cannot be written or another run holds it.
     */
    static boolean claim(File folder) {
        Path path = folder.toPath();
        try {
            Files.delete(Files.createTempFile(path, ".vorlap-probe-", ""));
        } catch (IOException e) {
            System.err.println("vorlap-host: the writable folder " + folder + " cannot be written: " + reasonOf(e));
            return false;
        }
        try {
            FileChannel channel = FileChannel.open(path.resolve(LOCK_FILE), StandardOpenOption.CREATE,
                                                   StandardOpenOption.READ, StandardOpenOption.WRITE);
            FileLock lock = channel.tryLock();
            if (lock == null) {
                String holder = readHolder(channel);
                channel.close();
                System.err.println("vorlap-host: the writable folder " + folder + " is in use by another run"
                                   + (holder.isEmpty() ? "" : " (process " + holder + ")")
                                   + "; a writable folder serves one run at a time");
                return false;
            }
            // The holder's process id, for the message of a run that finds the folder taken.
            channel.truncate(0);
            channel.write(ByteBuffer.wrap((ProcessHandle.current().pid() + "\n").getBytes(StandardCharsets.US_ASCII)), 0);
            lockChannel = channel;
        } catch (IOException e) {
            System.err.println("vorlap-host: cannot lock the writable folder " + folder + ": " + reasonOf(e));
            return false;
        }
        removeLeftovers(path);
        return true;
    }

    /**
     * Removes the temporary files of saves that a killed run left: each name holds its writer's
     * process id, so no later save reuses one, and with the lock held no writer of them is alive.
     */
    private static void removeLeftovers(Path folder) {
        try (DirectoryStream<Path> leftovers = Files.newDirectoryStream(
                 folder, entry -> LEFTOVER.matcher(entry.getFileName().toString()).matches())) {
            for (Path leftover : leftovers) Files.deleteIfExists(leftover);
        } catch (IOException | DirectoryIteratorException e) {
            // A leftover that stays takes room and nothing else.
        }
    }

    /** The process id the holding run wrote, or "" when it has not written one yet. */
    private static String readHolder(FileChannel channel) throws IOException {
        ByteBuffer buffer = ByteBuffer.allocate(32);
        channel.read(buffer, 0);
        String text = new String(buffer.array(), 0, buffer.position(), StandardCharsets.US_ASCII).trim();
        return text.matches("[0-9]+") ? text : "";
    }

    /** The system's reason, as the C library words it where Java keeps only the exception's kind. */
    private static String reasonOf(IOException e) {
        if (e instanceof AccessDeniedException) return "Permission denied";
        if (e instanceof NoSuchFileException) return "No such file or directory";
        if (e instanceof FileSystemException && ((FileSystemException) e).getReason() != null)
            return ((FileSystemException) e).getReason();
        return e.getMessage() != null ? e.getMessage() : e.toString();
    }
}

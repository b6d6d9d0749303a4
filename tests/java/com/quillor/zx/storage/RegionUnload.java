package com.quillor.zx.storage;

import java.io.IOException;
import java.io.Writer;
import java.lang.ref.WeakReference;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The unload run of RegionUnloadTest, in a VM of its own: the library is
 * loaded in a class loader of its own and builds LINES lines, the loader is
 * dropped and collected (which unloads the library), and the run prints
 * "native heap built BYTES" and "native heap after unload BYTES", each
 * against the reading before the library was loaded.
 */
public final class RegionUnload {
    private RegionUnload() {}

    static final int LINES = 200_000;

    private static long settledHeap() throws InterruptedException {
        long low = Long.MAX_VALUE;
        for (int i = 0; i < 5; i++) {
            System.gc();
            Thread.sleep(20);
            low = Math.min(low, NativeHeap.inUseBytes());
        }
        return low;
    }

    /** Usage: RegionUnload FOLDER CLASS_FOLDER... */
    public static void main(String[] args) throws Exception {
        Path file = Path.of(args[0], "unload-regions.txt");
        try (Writer out = Files.newBufferedWriter(file, StandardCharsets.UTF_8)) {
            for (int i = 0; i < LINES; i++) {
                out.write("C" + (i % 200) + "_P" + i + "|Province number " + i + "\n");
            }
        }
        URL[] classes = new URL[args.length - 1];
        for (int i = 1; i < args.length; i++) {
            classes[i - 1] = Path.of(args[i]).toUri().toURL();
        }
        long before = settledHeap();
        WeakReference<ClassLoader> gone = load(file.toString(), classes);
        System.out.println("native heap built " + (NativeHeap.inUseBytes() - before));
        for (int i = 0; i < 200 && gone.get() != null; i++) {
            System.gc();
            Thread.sleep(10);
        }
        System.out.println("loader collected " + (gone.get() == null));
        // The library goes with its loader, through a cleaner thread: wait for the heap to settle.
        long after = settledHeap();
        for (int i = 0; i < 100 && after - before > 1 << 20; i++) {
            Thread.sleep(50);
            after = settledHeap();
        }
        System.out.println("native heap after unload " + (after - before));
    }

    private static WeakReference<ClassLoader> load(String path, URL[] classes) throws Exception {
        URLClassLoader loader = new URLClassLoader(classes, ClassLoader.getPlatformClassLoader());
        Class<?> work = Class.forName(RegionUnloadWork.class.getName(), true, loader);
        Object name = work.getMethod("build", String.class, String.class).invoke(null, path, "C7_P7");
        System.out.println("built " + name);
        loader.close();
        return new WeakReference<>(loader);
    }
}
